#pragma once
#include "host/core/Behaviour.hpp"
#include "host/core/Ref.hpp"
#include "host/math/Color.hpp"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace host {
class Animator;
class AudioSource;
class Collider;
class Transform;
}  // namespace host

namespace game {

class PathCamera;

// A trigger on the tile path that sets scenery moving when the rolling block reaches it: it
// plays a state on each of its animators in turn, WaitTimeBetween apart, plays its sound, and
// shakes the camera ShakeCameraAfterActivation seconds later. The run controller resets it.
class AnimationTrigger : public host::Behaviour {
public:
    std::string AnimationToPlay;             // the state played on activation
    std::string StoppedAnimation = "Default";  // played on reset; empty: the animators stop
    std::vector<host::Animator*> animatorObj;
    std::vector<std::string> connectedAnimations;  // names of the tiles whose animators join
    float WaitTimeBetween = 0.2f;
    float ShakeCameraAfterActivation = 0;
    float ShakeCameraLength = 1;
    glm::vec3 ShakeCameraForce{1, 1, 0};
    host::AudioSource* objAudio = nullptr;
    host::Color gizmoColor{0.4f, 0.1f, 0.1f, 0.75f};  // the level editor's drawing of the trigger

    void Bind(host::Fields& f) override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(host::Collider& other) override;

    void SetObjectTiles(std::vector<std::string> tiles);
    void Connect(host::Transform& levelRoot);
    void PlayActiveAnimation();
    void ActivateTrigger();
    void Reset();

    bool activated() const { return activated_; }

private:
    host::Sequence PlayAfter(host::Ref<host::Animator> animator, float seconds);

    float shakeCameraTime_ = 0;
    host::Collider* coll_ = nullptr;
    host::Ref<PathCamera> camera_;
    bool activated_ = false;
};

}  // namespace game

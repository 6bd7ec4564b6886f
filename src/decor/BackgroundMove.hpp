#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

// The endless background: moves its object along local -x and recycles the segment that
// has left the view, picking a random waiting segment to come in. The segments are laid end
// to end in the scene data; the one coming in goes right after the farthest shown segment, one
// step (the distance between the first two) further, so the ground never opens a gap.
class BackgroundMove : public host::Behaviour {
public:
    float speed = 2.2f;
    std::vector<host::GameObject*> maps;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void FixedUpdate() override;

    // Sets the speed of every background of the scene, shown or hidden (one per colour
    // theme), so the one a theme shows next moves at the same pace.
    static void SetSpeed(host::Engine& engine, float value);

private:
    // Where a segment coming in goes: one step past the farthest shown segment other than
    // `leaving`, in the background's local space; the fixed place when none is shown.
    glm::vec3 NextSegmentPosition(const host::GameObject* leaving) const;

    std::vector<int> disabledMaps_;
    float segmentStep_ = 0;
    glm::vec3 mapPosition_{110, -16.7f, 0};  // world; used when the step is unknown
};

}  // namespace game

#pragma once
#include "aircraft/PlaneDetails.hpp"
#include "host/core/Behaviour.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace host {
class AudioSource;
}

namespace game {

class ShooterTester;

// The player's aircraft root. It owns the selectable planes (one shown at a time), keeps the
// chosen one under "SPlane", puts the aircraft back at its start pose for every try, banks
// the plane while the player steers, spins it on the start screen, hides it on the map and
// flies the short manoeuvre when a level is won.
//
// Ship is the current plane's model; its local +z points backwards (the nose is along -z)
// and the root is turned so that the nose faces world +x, with the plane's own x across
// the screen. Banking rolls Ship about its own z axis.
class PlayerRoot : public host::Behaviour {
public:
    static PlayerRoot* Instance;
    static constexpr const char* PlanePrefix = "SPlane";

    static constexpr float kStartSpinDegrees = 2.2f;  // per frame on the start screen
    static constexpr float kBankDegrees = 30;
    static constexpr float kBankSpeed = 20;
    static constexpr float kLevelSpeed = 2.5f;

    host::Transform* Ship = nullptr;
    int CurrentPlane = 0;
    std::vector<PlaneDetails> Planes;
    ShooterTester* Shooter = nullptr;
    host::AudioSource* GoalPlaneAudio = nullptr;
    host::GameObject* ShieldsRoot = nullptr;
    bool leftPressed = false;
    bool rightPressed = false;
    bool IsCompleted = false;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Chooses, stores and shows a plane; an index outside the offered planes means plane 0.
    void SetPlane(int plane);
    // Back to the start pose for a new try.
    void Reset();
    // Starts the completion manoeuvre.
    void Completed();

    // The completion manoeuvre is running.
    bool completing() const { return IsCompleted; }
    // The entry of the plane shown, or null when the plane list does not hold CurrentPlane.
    const PlaneDetails* CurrentDetails() const;
    // Where the completion manoeuvre flies to.
    const glm::vec3& goalTarget() const { return goalTarget_; }
    const glm::vec3& resetPosition() const { return resetPosition_; }
    const glm::quat& resetRotation() const { return resetRotation_; }

private:
    bool ScreenShown(const host::GameObject* screen) const;
    void Manoeuvre(float dt);
    void Bank(float dt);

    glm::vec3 rootPosition_{0};
    glm::vec3 resetPosition_{0};
    glm::quat resetRotation_{1, 0, 0, 0};
    float goalRotator_ = 0;
    glm::vec3 goalTarget_{0};
};

}  // namespace game

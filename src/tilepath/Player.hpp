#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"
#include "host/render/Material.hpp"
#include "tilepath/PivotRotator.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>
#include <cstdint>
#include <memory>

namespace host {
class AudioSource;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace host

namespace game {

class DirectionSwitchEffect;
class PathCamera;
class PathRunController;
class TrailEffect;

// The rolling block of the tile path. It rolls by itself, edge over edge, about one of four
// pivot edges, faster and faster as the run goes on; each tap switches its direction between
// two axes (left and back, right and forward). Rolling off the path ends the run, or offers
// one revive. Path objects teleport, slow, speed up, turn and score it through its hooks.
//
// Pivots: 0 left (-x), 1 right (+x), 2 back (-z), 3 forward (+z); a switch maps 0 <-> 2 and
// 1 <-> 3. The run controller (Controller) pauses the run and answers the revive offer.
class Player : public host::Behaviour {
public:
    static constexpr float kTopScreenShare = 0.85f;     // taps above this viewport height never count
    static constexpr float kResumeAfterRoll = 1.3f;     // taps ignored after a pause taken mid-roll
    static constexpr float kResumeAtRest = 0.5f;
    static constexpr float kAcceleration = 2.1f;        // Speed gained per second of the run
    static constexpr float kTrailAngle = 15;            // degrees left when the roll's landing is marked
    static constexpr float kRollDoneAngle = 1;
    static constexpr float kWaitShrink = 0.008f;
    static constexpr float kWaitMinimum = 0.04f;
    static constexpr float kRayLength = 10;
    static constexpr float kRecordedY = 0.8f;           // the block's height over a tile
    static constexpr int kReviveSteps = 13;             // steps a run needs before a revive is offered
    static constexpr int kSunGlassesSteps = 200;
    static constexpr float kEndTimer = 80;              // Timer past which a fall ends the run
    static constexpr float kDropColourDelay = 0.3f;
    static constexpr float kFollowSpeed = 15;
    static constexpr float kTeleportFollowSpeed = 4;
    static constexpr const char* kSavedKey = "SAVED";
    static constexpr const char* kDontRandomiseKey = "DontRandomise";

    std::vector<PivotRotator> Pivots;  // four, by pivot number
    std::uint32_t DropMask = 0xffffffffu;
    host::AudioSource* DropAudio = nullptr;
    host::Material cubeMaterial{"PlayerCube"};
    host::GameObject* SunGlasses = nullptr;
    host::TemplateRef EnemyHitEffect;
    host::MeshRenderer* Mesh = nullptr;   // the block's look
    PathCamera* CameraFollow = nullptr;   // follows the block; the block's view for taps
    PathRunController* Controller = nullptr;
    float AngleTreshold = 87;
    float Speed = 45;
    float WaitTimeMax = 0.22f;

    // State, public as the path objects and the run controller read and write it.
    host::Transform* BaseTransform = nullptr;
    bool FirstRun = true;
    int RotatorPivotID = -1;
    int PivotID = 0;
    float Timer = 0;
    bool Rotate = false;
    float WaitTimer = 0;
    bool DirSwapped = true;
    bool DirSwappedWaiting = false;
    float StartSpeed = 45;
    float StartWaitTimeMax = 0.22f;
    bool Dropped = false;
    bool Reviving = false;
    int StepCounter = 0;
    int MultiplierValue = 1;
    int MultiplierCounter = 0;
    float ResumeTimer = 0;
    bool EndOpened = false;
    int MultipliersInOneRun = 0;
    int SlowDownCounter = 0;
    int BlockRotatorOnce = 0;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;

    void Reset(bool isStartUp);
    // Forgets the stored "SAVED" mark, then Reset(false).
    void ClearAndReset();
    void SetupCharacter(bool playAudio);
    bool IsRolling() const { return !Dropped && !FirstRun && Rotate; }
    void Teleport(const glm::vec3& target) { teleportPosition_ = target; }
    void SpeedUp(float speeding) { Speed *= speeding; }
    void SlowDown(float slowing, bool randomChar);
    void Rotator(int dir);
    void Multiplier(int amount);
    void EnemyHit();
    // The answer to a revive offer: back on the last recorded tile, turned, or the end.
    void Revive(bool rescue);
    void FindStartDir() { FindStartDirection(); }

    // The other axis of a pivot: 0 <-> 2, 1 <-> 3.
    static int SwitchedPivot(int pivot);
    // The unit step a roll about a pivot adds to the block's position.
    static glm::vec3 PivotStep(int pivot);

    float rollAngle() const { return rollAngle_; }
    const glm::vec3& targetPosition() const { return targetPosition_; }
    const glm::vec3& previousPosition() const { return previousPosition_; }
    const glm::vec3& teleportPosition() const { return teleportPosition_; }
    int reviveCounter() const { return reviveCounter_; }
    int endlessRandomCounter() const { return endlessRandomCounter_; }
    float dropTimer() const { return dropTimer_; }
    // A press of the primary pointer this frame below the top 15 % of the screen and not on
    // an interface element.
    bool TapThisFrame() const;

private:
    void FindStartDirection();
    void StartRotate(float wait);
    void SwapDirectionNow();
    void UpdateRotator(bool tap);
    void UpdateDrop();
    void ResetPivots();
    void ResetBlockAndPivots();
    void HangFrom(host::Transform* parent);
    void TurnPivot();
    void SetFree(bool free);
    void Shake(float time, const glm::vec3& force);
    void SetFollowSpeed(float speed);
    bool Ground(const glm::vec3& from, host::GameObject** hitObject = nullptr) const;
    host::Transform* pivot() const { return Pivots[PivotID].PivotTransform; }
    host::Sequence DestroyAfter(host::Ref<host::GameObject> effect, float seconds);

    std::shared_ptr<host::Material> startMaterial_;
    std::shared_ptr<host::Material> cubeMaterial_;
    DirectionSwitchEffect* directionEffect_ = nullptr;
    TrailEffect* effectShooter_ = nullptr;
    host::Rigidbody* rBody_ = nullptr;
    glm::vec3 targetPosition_{0};
    bool rollStarted_ = false;
    float rollAngle_ = 0;
    glm::quat tempRotatiom_{1, 0, 0, 0};
    float dropTimer_ = -1;
    glm::vec3 teleportPosition_{0};
    bool disableGlasses_ = false;
    int endlessDropCounter_ = -1;
    int endlessRandomCounter_ = 0;
    glm::vec3 previousPosition_{0};
    int reviveCounter_ = 0;
};

}  // namespace game

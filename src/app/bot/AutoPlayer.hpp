#pragma once
#include "host/core/Engine.hpp"
#include "host/input/Input.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <set>
#include <vector>

namespace host {
class GameObject;
class Transform;
}  // namespace host

namespace game {
class EnemyBulletBehaviour;
class EnemyKiller;
class Laser;
}  // namespace game

namespace app {

// A bot that plays the game the way a person would, through pointer events only: it accepts
// the consent screen, taps through the start screen, opens the next level not yet passed on
// the map, steers the plane by dragging (toward the nearest enemy ahead, away from bodies and
// crushers in its way, from charging rammers and from enemy bullets, missiles and beams), answers the revive offer by watching the
// video (or retries), and closes the victory screen.
//
// It is an engine module that runs at the start of each frame, before the input module, so
// the events it pushes are this frame's input: engine.Get<app::AutoPlayer>() switches it on.
class AutoPlayer final : public host::EngineModule {
public:
    static constexpr int kOrder = -200;            // before host::Input
    static constexpr float kTapInterval = 0.4f;    // between two taps on the screens
    static constexpr float kLookAhead = 9;         // how far ahead a body is in the way
    static constexpr float kForesight = 2.0f;      // seconds the threats are followed ahead
    static constexpr float kForesightStep = 0.1f;
    static constexpr float kLaneSpeed = 10;        // how fast the plane reaches a lane, units a second
    static constexpr float kTargetReach = 26;      // how far ahead an enemy is worth chasing
    static constexpr float kTargetNear = 10;       // nearer ones are left to the bullets already on their way
    static constexpr float kLaneHalfWidth = 7;     // the lateral band the bot steers in
    static constexpr float kLaneStep = 0.5f;
    static constexpr float kPixelsPerUnit = 6;     // finger movement per unit of lateral error, a frame
    static constexpr float kMaxPixelsPerFrame = 24;
    static constexpr float kEdgeMargin = 40;       // the finger lifts and lands again this near an edge

    explicit AutoPlayer(host::Engine& engine);
    int order() const override { return kOrder; }
    void BeginFrame() override;

    // Levels the bot has seen won during this run.
    const std::set<int>& levelsWon() const { return levelsWon_; }
    int victories() const { return victories_; }
    float lane() const { return lane_; }

private:
    struct Threat {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec2 halfSize;  // along x and z
        const host::Transform* transform;
    };
    struct Seen {
        const host::Transform* transform;
        glm::vec3 position;
    };
    struct ScriptedEvent {
        host::PointerPhase phase;
        glm::vec2 position;
    };

    void Push(host::PointerPhase phase, glm::vec2 p);
    void Release();
    bool TapOn(const host::GameObject* go);
    void TapAt(glm::vec2 p);
    bool HandleScreens();
    bool OpenNextLevel();
    void Steer();
    float ChooseLane(const glm::vec3& ship);
    void CollectThreats(const glm::vec3& ship, float dt);

    host::Engine& engine_;
    host::Input& input_;
    std::vector<ScriptedEvent> script_;  // taps and swipes, one event a frame
    float tapCooldown_ = 0;
    float refreshTimer_ = 0;
    bool dragging_ = false;
    glm::vec2 finger_{0};
    float lane_ = 0;
    bool victorySeen_ = false;
    int victories_ = 0;
    std::set<int> levelsWon_;
    std::vector<Threat> threats_;
    std::vector<Seen> seen_;
    std::vector<const host::Transform*> obstacles_;
    std::vector<game::EnemyBulletBehaviour*> shots_;  // every enemy projectile, shown or pooled
    std::vector<game::Laser*> beams_;
    std::vector<game::EnemyKiller*> killers_;  // scratch of the refresh
};

}  // namespace app

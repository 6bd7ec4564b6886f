#pragma once
#include "aircraft/ControlArea.hpp"
#include "host/core/Engine.hpp"
#include "host/input/Input.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <set>
#include <string>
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
// video (or retries) and closes the victory screen.
//
// With Hands set to Keyboard or Gamepad it plays without a single pointer event: the arrow
// keys (or the d-pad) walk the focus highlight to the button it wants and Return (or A)
// presses it; the plane is steered with the arrow keys (or the left stick). It then also takes
// the tutorial's free shield upgrade on the hangar panel.
//
// It is an engine module that runs at the start of each frame, before the input module, so
// the events it pushes are this frame's input: engine.Get<app::AutoPlayer>() switches it on.
class AutoPlayer final : public host::EngineModule {
public:
    enum class Hands { Touch, Keyboard, Gamepad };
    static constexpr float kKeyInterval = 0.1f;    // between two key presses on the screens
    static constexpr float kKeyDeadBand = 0.35f;    // units of lateral error the keys leave alone
    static constexpr float kStickGain = 0.4f;      // stick travel per unit of lateral error
    // A plane let go at speed slides on about this long (the move target's own catch-up):
    // the keys aim where it would stop.
    static constexpr float kCoastTime = 1 / 4.25f;

    Hands hands = Hands::Touch;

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
    // How far the plane travels in the end for each pixel the finger moves and then holds
    // still: the plane flies at kFollowFactor of the finger's lead over the drag start, and the
    // drag start catches up at kDragCatchUp, so a lead of L pixels carries it L * kFollowFactor
    // / kDragCatchUp units.
    static constexpr float kUnitsPerPixel = game::ControlArea::kFollowFactor / game::ControlArea::kDragCatchUp;
    static constexpr float kMaxPixelsPerFrame = 16;
    static constexpr float kEdgeMargin = 40;       // the finger lifts and lands again this near an edge

    explicit AutoPlayer(host::Engine& engine);
    int order() const override { return kOrder; }
    void BeginFrame() override;

    // Levels the bot has seen won during this run.
    const std::set<int>& levelsWon() const { return levelsWon_; }
    int victories() const { return victories_; }
    // Times the plane was shot down (the revive offer came up) during this run.
    int defeats() const { return defeats_; }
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
    void SteerByKeys(float error);
    bool Choose(const host::GameObject* go);
    void PressKey(const char* name);
    void HoldKey(const char* name);  // null lets go
    void ReleaseAll();
    float ChooseLane(const glm::vec3& ship);
    void CollectThreats(const glm::vec3& ship, float dt);

    host::Engine& engine_;
    host::Input& input_;
    std::vector<ScriptedEvent> script_;  // taps and swipes, one event a frame
    std::vector<std::string> keysToRelease_;  // pressed last frame
    const char* heldKey_ = nullptr;
    float lastShipZ_ = 0;  // the plane's lateral place a frame ago
    bool haveLastShipZ_ = false;
    float stick_ = 0;
    float tapCooldown_ = 0;
    float refreshTimer_ = 0;
    bool dragging_ = false;
    glm::vec2 finger_{0};
    float lane_ = 0;
    bool victorySeen_ = false;
    int victories_ = 0;
    bool offerSeen_ = false;
    int defeats_ = 0;
    std::set<int> levelsWon_;
    std::vector<Threat> threats_;
    std::vector<Seen> seen_;
    std::vector<const host::Transform*> obstacles_;
    std::vector<game::EnemyBulletBehaviour*> shots_;  // every enemy projectile, shown or pooled
    std::vector<game::Laser*> beams_;
    std::vector<game::EnemyKiller*> killers_;  // scratch of the refresh
};

}  // namespace app

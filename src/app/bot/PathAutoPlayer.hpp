#pragma once
#include "host/core/Engine.hpp"
#include "host/input/Input.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace game {
class Player;
}

namespace app {

// A bot for the tile-path mode, through pointer events only: it accepts the consent screen,
// opens the mode from the start screen's button, taps to start the roll, and then taps once
// during a roll whose landing tile has no tile beyond it in the rolling direction but one to
// the side, so the block turns at the corner. It takes the revive, and retries after a fall.
// Like AutoPlayer it runs before the input module (engine.Get<app::PathAutoPlayer>()). AutoPlayer
// hands over to it while the mode is open; then, at the path's end, it goes back home.
class PathAutoPlayer final : public host::EngineModule {
public:
    static constexpr int kOrder = -200;  // before host::Input
    static constexpr float kTapInterval = 0.4f;
    static constexpr float kLatestTapAngle = 80;  // degrees left in a roll: later would re-aim it
    static constexpr float kEarliestTapAngle = 5;

    explicit PathAutoPlayer(host::Engine& engine);
    int order() const override { return kOrder; }
    void BeginFrame() override;

    // Opens the mode from the start screen, and stays on the end of a completed path.
    bool OpenFromHome = false;

    int completions() const { return completions_; }
    int falls() const { return falls_; }
    int turnsTapped() const { return turns_; }

private:
    struct ScriptedEvent {
        host::PointerPhase phase;
        glm::vec2 position;
    };

    bool HandleScreens();
    void Play(game::Player& player);
    bool Ground(const game::Player& player, const glm::vec3& at) const;
    bool TapOn(const host::GameObject* go);
    void TapAt(glm::vec2 p, bool screenTap);

    host::Engine& engine_;
    host::Input& input_;
    std::vector<ScriptedEvent> script_;
    float tapCooldown_ = 0;
    int tappedStep_ = -1;
    bool endSeen_ = false;
    int completions_ = 0;
    int falls_ = 0;
    int turns_ = 0;
};

}  // namespace app

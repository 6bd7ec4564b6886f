#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Animator;
class Text;
}  // namespace host

namespace game {

// The victory panel. When it shows, the level's best figures are kept and the stage total is
// shown; closing it returns to the map. The counting, stars and bonuses are still to come.
class VictoryScreen : public host::Behaviour {
public:
    static constexpr float kCloseDelay = 0.25f;

    host::Text* LevelText = nullptr;
    host::Text* ScoreText = nullptr;
    host::GameObject* ContinueButton = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;

    void CloseButton();
    void DoClose();
    void AdTriplerReward();

private:
    host::Sequence WaitAndOpenMap();

    host::Animator* animator_ = nullptr;
    bool closing_ = false;
};

}  // namespace game

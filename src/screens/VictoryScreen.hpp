#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

#include <vector>

namespace host {
class Animator;
class AudioSource;
class Image;
class Text;
}  // namespace host

namespace game {

// The victory panel: when it shows, the level's best figures are kept; then it counts the
// stage score up, lights a star (and pays 100 coins) for each threshold passed, adds the
// combo bonus, pays 200 for a stage without hits and shows its continue buttons. A tap
// makes the pauses between the steps twice as short. Closing it returns to the map.
class VictoryScreen : public host::Behaviour {
public:
    static constexpr float kCloseDelay = 0.25f;
    static constexpr float Speed = 1.5f;

    host::GameObject* BossVictory = nullptr;
    host::GameObject* NormalVictory = nullptr;
    host::Text* LevelText = nullptr;
    host::Text* LevelTextBoss = nullptr;
    host::Color PassedStar{1.0f, 0.878f, 0.4f, 1};
    host::Text* ScoreText = nullptr;
    host::Text* ComboHeaderText = nullptr;
    host::Text* ComboText = nullptr;
    std::vector<host::Image*> Stars;
    host::GameObject* NoHitsObj = nullptr;
    host::GameObject* ContinueButton = nullptr;
    host::GameObject* ContinueButtonBoss = nullptr;
    host::AudioSource* ScrollAudio = nullptr;
    host::AudioSource* StarbaAudio = nullptr;
    host::AudioSource* BonusAudio = nullptr;
    host::AudioSource* RullutusAudio = nullptr;
    host::AudioSource* ComboAudio = nullptr;
    // Shown when the matching bonus is paid.
    host::GameObject* Star1Effect = nullptr;
    host::GameObject* Star2Effect = nullptr;
    host::GameObject* Star3Effect = nullptr;
    host::GameObject* NoHitEffect = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;

    void CloseButton();
    void DoClose();
    void AdTriplerReward();

    // Where the count is: -1 before it, 0 the score, 1 and 2 the combo bonus, 3 and 4 the
    // other bonuses, 5 done.
    int step() const { return step_; }

private:
    host::Sequence WaitAndOpenMap();
    host::Sequence Count(bool boss);
    host::Sequence Pause(float from);
    host::Sequence CountUp(int from, int to, float rate);
    void Tick();
    void CheckStars();
    void EarnStar(int index);
    void ShowNumber(int value);

    host::Animator* animator_ = nullptr;
    host::AudioSource* sound_ = nullptr;
    float timer_ = 0;
    int step_ = -1;
    int tappedBoost_ = 1;
    bool stars_[3] = {false, false, false};
    bool closing_ = false;
    float moneyTimer_ = 0;
    int money_ = 0;
};

}  // namespace game

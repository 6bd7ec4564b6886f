#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

namespace host {
class Animator;
class TextMesh;
}  // namespace host

namespace game {

// One floating pop-up of the score-effect pool: "+{value}" over a kill, a broken block or
// collected coins (in the coin colour), or the "CRITICAL" label. It hides itself after 2 s of
// unpaused time; an interface pop-up shows the bare number, has no colour or animation, and
// keeps its clock running through a pause.
class ScoreEffect : public host::Behaviour {
public:
    static constexpr float kShowTime = 2;
    static constexpr const char* kNumberState = "CheckpointReached";
    static constexpr const char* kCriticalState = "CriticalHit";

    host::Animator* Anim = nullptr;
    host::TextMesh* ScoreText = nullptr;
    host::Color CoinCollectColor{1.0f, 0.824f, 0.247f, 1};  // coin gold
    host::Color NumberColor = host::Color::black();        // numbers that are not coins, and the label
    bool IsFromUi = false;

    void Bind(host::Fields& f) override;
    void Update() override;

    void ShowScore(int value, bool fromCoin);
    void ShowCritical();

    bool activated() const { return activated_; }
    float timer() const { return timer_; }

private:
    bool activated_ = false;
    float timer_ = 0;
};

}  // namespace game

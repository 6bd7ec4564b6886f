#pragma once
#include "host/core/Behaviour.hpp"
#include "run/GameTips.hpp"

#include <string>
#include <vector>

namespace host {
class Animator;
class Text;
}  // namespace host

namespace game {

// The short loading effect with a gameplay tip (in English only), played whenever a level
// starts or the map opens.
class LoadingScreen : public host::Behaviour {
public:
    static LoadingScreen* Instance;

    host::Animator* LoadingAnimator = nullptr;
    std::string LoadingClip = "Loading";  // the state to play
    host::Text* TipText = nullptr;
    std::vector<std::string> GameTips = game::GameTips::English();  // scene data may list others

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    void ShowEffect();
    int effectsShown() const { return effectsShown_; }

private:
    int effectsShown_ = 0;
};

}  // namespace game

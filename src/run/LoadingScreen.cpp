/*
 * Puts a random tip on the label and plays the loading animation each time ShowEffect is called,
 * with the live instance reachable through Instance.
 */
#include "run/LoadingScreen.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Text.hpp"

namespace game {

LoadingScreen* LoadingScreen::Instance = nullptr;

void LoadingScreen::Bind(host::Fields& f) {
    f("LoadingAnimator", LoadingAnimator);
    f("LoadingClip", LoadingClip);
    f("TipText", TipText);
    f("GameTips", GameTips);
}

void LoadingScreen::Awake() { Instance = this; }

void LoadingScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LoadingScreen::ShowEffect() {
    ++effectsShown_;
    if (TipText) {
        bool english = engine().Get<host::Platform>().localization().CurrentLanguage() == "en";
        if (english && !GameTips.empty()) {
            // The bound is the list's size, so indexing relies on Range leaving it out: three tips
            // give 0 to 2.
            TipText->SetText(GameTips[static_cast<std::size_t>(random().Range(0, static_cast<int>(GameTips.size())))]);
        } else {
            // Clears a tip left from an earlier showing, for instance after the language changed.
            TipText->SetText("");
        }
    }
    if (LoadingAnimator) LoadingAnimator->Play(LoadingClip, 0, 0);
}

HOST_REGISTER_COMPONENT(LoadingScreen);

}  // namespace game

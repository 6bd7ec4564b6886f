/*
 * Counts down the hour to the next treasure box. storeTime_ is the saved start of the hour; timer_
 * holds the seconds left, which CalculateTime derives from that date and FixedUpdate ticks down in
 * between. A finished hour sets the ready flag in the store, and the countdown then rests until
 * StartCounter clears it. Until Start has run, CalculateTime and SaveTime do nothing.
 */
#include "screens/MenuTreasure.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "run/UIController.hpp"
#include "run/Utils.hpp"
#include "screens/TreasureState.hpp"

#include <charconv>
#include <string>

namespace game {

namespace {
constexpr std::int64_t kTicksPerMilli = host::DateService::kTicksPerSecond / 1000;
// timerText() returns a reference, so the case without a text needs a string that outlives the
// call.
const std::string kNoText;
}  // namespace

void MenuTreasure::Bind(host::Fields& f) {
    f("TimerText", TimerText);
    f("BoxAnimator", BoxAnimator);
    f("BoxReadyClip", BoxReadyClip);
    f("BoxStaticClip", BoxStaticClip);
    f("TreasureNotification", TreasureNotification);
}

void MenuTreasure::Awake() { timer_ = kHourSeconds; }

void MenuTreasure::Start() {
    started_ = true;
    CalculateTime();
}

void MenuTreasure::OnEnable() { CalculateTime(); }

void MenuTreasure::OnDisable() {
    CalculateTime();
    SaveTime();
}

void MenuTreasure::OnApplicationPause(bool) {
    CalculateTime();
    SaveTime();
}

const std::string& MenuTreasure::timerText() const { return TimerText ? TimerText->text() : kNoText; }

void MenuTreasure::CalculateTime() {
    if (!started_ || IsPresentAvailable()) return;
    host::Platform& platform = engine().Get<host::Platform>();
    const std::int64_t now = platform.dates().NowSaveDate();
    std::int64_t stored = now;
    if (platform.preferences().HasKey(PrefixTimer)) {
        const std::string text = platform.preferences().GetString(PrefixTimer);
        std::int64_t value = 0;
        // The whole text must be a number: '123x' is refused just as an empty string is, and the
        // hour then starts at now.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size())
            stored = value;
        else
            log().Warning("MenuTreasure: {} '{}' is not a save date; the hour starts now", PrefixTimer, text);
    }
    // Save dates are decoded to ticks before they are subtracted. After 15 minutes this gives
    // 900000 ms, which leaves 3600 - 900 = 2700 s in timer_.
    std::int64_t elapsedMillis =
        (host::DateService::DecodeSaveDate(now) - host::DateService::DecodeSaveDate(stored)) / kTicksPerMilli;
    // A box is ready once its whole hour has gone by, at the hour itself too: a timer that
    // reached 0:00 must not wait for the clock to move on.
    const bool ready = elapsedMillis >= static_cast<std::int64_t>(GenerateTimeInMillis);
    if (ready) {
        stored = now;
        elapsedMillis = 0;
    }
    storeTime_ = stored;
    timer_ = kHourSeconds - static_cast<float>(elapsedMillis) / 1000.0f;
    if (ready) {
        platform.store().Save(TreasureAvailable, true);
        host::Show(TreasureNotification, true);
        SaveTime();
    }
}

void MenuTreasure::SaveTime() {
    // Before Start storeTime_ may still be its initial 0, which would overwrite the saved date.
    if (!started_) return;
    host::PreferencesStore& preferences = engine().Get<host::Platform>().preferences();
    preferences.SetString(PrefixTimer, std::to_string(storeTime_));
    preferences.Flush();
}

// More than a query: it also matches the notification to the flag and starts the ready clip, once
// per box thanks to boxReadyPlaying_.
bool MenuTreasure::IsPresentAvailable() {
    host::KeyValueStore& store = engine().Get<host::Platform>().store();
    const bool ready = store.Exists(TreasureAvailable) && store.Load(TreasureAvailable, false);
    if (ready && !boxReadyPlaying_) {
        if (BoxAnimator) BoxAnimator->Play(BoxReadyClip);
        boxReadyPlaying_ = true;
    }
    host::Show(TreasureNotification, ready);
    return ready;
}

void MenuTreasure::FixedUpdate() {
    UIController* ui = UIController::Instance;
    if (ui && host::Shown(ui->IngameLayout)) return;
    if (host::Shown(TreasureNotification)) {
        if (TimerText && !TimerText->text().empty()) TimerText->SetText("");
        return;
    }
    const float step = time().fixedDeltaTime();
    checkPresentTimer_ += step;
    if (checkPresentTimer_ > 1.0f) {
        checkPresentTimer_ = 0;
        if (IsPresentAvailable()) return;
    }
    if (timer_ > 0) {
        timer_ -= step;
        // The summed steps only approximate the clock, so below zero the clock decides: either the
        // box is ready or timer_ gets the time that is really left.
        if (timer_ < 0) CalculateTime();
        if (TimerText) TimerText->SetText(Utils::FormatTimeLeftMinutes(timer_));
    }
}

void MenuTreasure::StartCounter() {
    // The new date is saved before the flag is cleared. The other way round, a stop between the
    // two would leave the old date in force, and the time the ready box stood waiting would count
    // towards the next hour.
    storeTime_ = engine().Get<host::Platform>().dates().NowSaveDate();
    timer_ = kHourSeconds;
    SaveTime();
    engine().Get<host::Platform>().store().Save(TreasureAvailable, false);
    if (BoxAnimator) BoxAnimator->Play(BoxStaticClip);
    // The next ready box plays its animation again.
    boxReadyPlaying_ = false;
    host::Show(TreasureNotification, false);
}

void MenuTreasure::ButtonOpenPrizeBox() {
    if (UIController::Instance)
        UIController::Instance->ShowTreasurePopUp(IsPresentAvailable() ? TreasureState::Opening : TreasureState::WatchAd);
}

HOST_REGISTER_COMPONENT(MenuTreasure);
HOST_REGISTER_METHOD(MenuTreasure, ButtonOpenPrizeBox);

}  // namespace game

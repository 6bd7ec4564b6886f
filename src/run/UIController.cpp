/*
 * Switches between the consent, start, in-game, map, end and victory screens, opens pop-ups from
 * templates and holds the flags that RunPaused, WaveAppearing and BoomTime hand to the rest of the
 * game. Update routes taps, the back key and the pause key, and polls score, money and combo to
 * refresh their texts. A level start is a timed sequence that swaps the layouts and resets
 * WaveController and PlayerRoot, while a restart does the resets at once. After Awake, paused_
 * changes here together with a call to PauseHeavyObjects, because blocks and enemy killers are
 * told about a pause directly.
 */
#include "run/UIController.hpp"
#include "run/RunFlags.hpp"

#include "aircraft/ControlArea.hpp"
#include "aircraft/GunController.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "aircraft/ShooterTester.hpp"
#include "combat/EnemyKiller.hpp"
#include "decor/BackgroundMove.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioMixer.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Engine.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/data/Spawn.hpp"
#include "host/ui/Dialog.hpp"
#include "host/input/Input.hpp"
#include "host/platform/Platform.hpp"
#include "host/render/Camera.hpp"
#include "host/render/Screen.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/CanvasScaler.hpp"
#include "host/ui/EventSystem.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Popup.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "persistence/GPSSaveGame.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/Block.hpp"
#include "pickups/ComboController.hpp"
#include "pickups/SpecialCollected.hpp"
#include "run/ContentLoader.hpp"
#include "run/Controls.hpp"
#include "run/LoadingScreen.hpp"
#include "run/Localize.hpp"
#include "screens/ContinuePopup.hpp"
#include "screens/End.hpp"
#include "screens/PauseScreen.hpp"
#include "screens/PauseUIManager.hpp"
#include "screens/PlaneSelector.hpp"
#include "screens/ShopPopUp.hpp"
#include "screens/VictoryScreen.hpp"
#include "services/AdsIntegration.hpp"
#include "services/CustomAnalytics.hpp"
#include "services/RemoteSettingLoader.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

// Set in Awake and cleared in OnDestroy, so it is null outside that span and callers test it
// first.
UIController* UIController::Instance = nullptr;

bool RunPaused() { return UIController::Instance && UIController::Instance->Paused(); }
bool WaveAppearing() { return UIController::Instance && UIController::Instance->WaveAppearing(); }
bool BoomTime() { return UIController::Instance && UIController::Instance->BoomTime(); }

namespace {

using host::Show;

// Gives null for a missing component and for one at the root, so the result can go straight to
// Show.
host::GameObject* ParentOf(const host::Component* c) {
    if (!c) return nullptr;
    host::Transform* parent = c->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// Writes a counter without touching the heap: the formats are short.
template <class... Args>
void WriteCounter(host::Text* text, fmt::format_string<Args...> format, Args&&... args) {
    if (!text) return;
    char buffer[32];
    auto result = fmt::format_to_n(buffer, sizeof buffer, format, std::forward<Args>(args)...);
    // format_to_n reports the length the whole text would have had, not what it wrote, so the
    // length is capped at the buffer size; a longer text is cut at 32 characters.
    text->SetText(std::string_view(buffer, std::min(result.size, sizeof buffer)));
}

// Moves a layout down by the tall-screen shift, keeping its size.
void ShiftDown(host::GameObject* go, float shift) {
    if (!go) return;
    host::RectTransform* rt = go->GetComponent<host::RectTransform>();
    if (!rt) return;
    // Both vertical offsets are overwritten, not added to, so a second call leaves the layout
    // where it is.
    rt->SetOffsetMax({rt->offsetMax().x, -shift});
    rt->SetOffsetMin({rt->offsetMin().x, -shift});
}

// The store keeps only on or off, so the result is 1 or 0. A key that was never stored counts as
// on, which gives a new player sound.
float StoredVolume(const char* key) {
    if (!GameDataController::Exists(key)) return 1.0f;
    return GameDataController::Load<bool>(key) ? 1.0f : 0.0f;
}

// A pop-up gets to close itself through its own Close; anything without a Popup component is
// destroyed outright.
void ClosePopupOf(host::Component* c) {
    if (!c) return;
    if (host::Popup* popup = c->GetComponent<host::Popup>()) {
        popup->Close();
    } else {
        host::Destroy(c->gameObject());
    }
}

}  // namespace

void UIController::Bind(host::Fields& f) {
    f("UiCamera", UiCamera);
    f("ControlArea", ControlArea);
    f("WaveText", WaveText);
    f("LevelProgressPanel", LevelProgressPanel);
    f("WaveAnimator", WaveAnimator);
    f("PrivacyPolicyScreen", PrivacyPolicyScreen);
    f("StartScreen", StartScreen);
    f("IngameLayout", IngameLayout);
    f("MapScreen", MapScreen);
    f("PausePopUpTemplate", PausePopUpTemplate);
    f("SettingsPopUpTemplate", SettingsPopUpTemplate);
    f("ShopPopUpTemplate", ShopPopUpTemplate);
    f("TreasurePopUpTemplate", TreasurePopUpTemplate);
    f("LanguagePopUpTemplate", LanguagePopUpTemplate);
    f("VictoryPopUp", VictoryPopUp);
    f("EndPopUp", EndPopUp);
    f("QuitPopUp", QuitPopUp);
    f("ScoreText", ScoreText);
    f("MoneyText", MoneyText);
    f("ComboText", ComboText);
    f("EndlessContinuePopup", EndlessContinuePopup);
    f("PauseBut", PauseBut);
    f("DistanceCounter", DistanceCounter);
    f("SpecialGunInfo", SpecialGunInfo);
    f("SpecialCollectedInfo", SpecialCollectedInfo);
    f("BlinkDoubleTap", BlinkDoubleTap);
    f("TutoFinger", TutoFinger);
    f("Hearts", Hearts);
    f("ClockAudio", ClockAudio);
    f("TriplerAnimator", TriplerAnimator);
}

// ---- lifecycle -------------------------------------------------------------------------

void UIController::Awake() {
    Instance = this;
    // All four screens start hidden; Start then shows the consent or the start screen, once the
    // stored consent can be read.
    Show(PrivacyPolicyScreen, false);
    Show(StartScreen, false);
    Show(IngameLayout, false);
    Show(MapScreen, false);
    FitTallScreen();
    // The run stays paused behind the menus until WaitAndStartLevel or DoReset clears this.
    paused_ = true;
    engine().Get<Controls>();  // the keyboard and the gamepad work the menus from the first screen
}

// The ratio is height over width: 1080 by 2400 gives about 2.22, and 2400 by 1080 gives 0.45.
// Below kWideScreenRatio only the canvas scaler's match changes; above kTallScreenRatio the
// in-game and map layouts also move down. Ratios between the two, both limits included, leave
// everything as it was laid out.
void UIController::FitTallScreen() {
    const host::Screen& screen = engine().Get<host::Screen>();
    // A screen without a width yet would make the division below meaningless.
    if (screen.width <= 0) return;
    const float ratio = static_cast<float>(screen.height) / static_cast<float>(screen.width);
    if (ratio < kWideScreenRatio) {
        if (host::CanvasScaler* scaler = GetComponent<host::CanvasScaler>()) scaler->MatchWidthOrHeight = kWideScreenMatch;
        return;
    }
    if (ratio <= kTallScreenRatio) return;
    ShiftDown(IngameLayout, kTallScreenShift);
    ShiftDown(MapScreen, kTallScreenShift);
    if (host::CanvasScaler* scaler = GetComponent<host::CanvasScaler>()) scaler->MatchWidthOrHeight = kTallScreenMatch;
}

void UIController::OnEnable() { transform().SetPosition({0, 0, 0}); }

void UIController::OnDestroy() {
    // Clears the pointer only if it is still this object's, so destroying an old controller cannot
    // wipe out a newer one that has taken over.
    if (Instance == this) Instance = nullptr;
}

void UIController::Start() {
    // No save record counts as no consent, so the consent screen shows. A stored 0 shows it too,
    // and a value above 0 goes straight to the start screen.
    int consensus = SaveGame::Instance ? SaveGame::Instance->Consensus : 0;
    Show(PrivacyPolicyScreen, consensus == 0);
    Show(StartScreen, consensus > 0);
    ApplyStoredVolumes();
    if (GPSSaveGame::Instance) GPSSaveGame::Instance->LoadSavedGames(false);
}

void UIController::Update() {
    // While consent is open nothing below runs, so neither a tap nor the back key can get past it.
    if (IsShown(PrivacyPolicyScreen)) return;
    // The tile-path mode, open over the home screen, has the screen and the back key to itself.
    if (engine().FindScene(ContentLoader::kTilePathScene)) return;
    host::Input& input = engine().Get<host::Input>();
    // A tap on an interface element (a button of the home screen, TAP TO PLAY itself, a dialog
    // over the start screen) is that element's, not the tap to play.
    if (IsShown(StartScreen) && input.GetPointerUp(0) && !TapOnInterface() && !engine().Get<host::Dialogs>().showing())
        TapToPlay();
    if (BlinkDoubleTapActive) {
        const float dt = time().deltaTime();
        // The timer falls from 1 to 0 in about three seconds and then starts over. The sine
        // argument runs from 0 to 40 over that time, which makes a little over six flashes. At
        // 0.95 the sine of 2 is positive and the hint is hidden; at 0.9 the sine of 4 is negative
        // and it shows.
        blinkTimer_ -= dt * 0.33f;
        if (blinkTimer_ < 0) blinkTimer_ = 1 - dt;
        Show(BlinkDoubleTap, std::sin((1 - blinkTimer_) * 40) < 0);
    }
    if (!paused_) {
        RefreshCounters();
        // CloseTopmostPopup acts as well as answers: when it returns true the key press is used
        // up. Otherwise the press goes to an open victory screen, and failing that it pauses the
        // run.
        if (input.GetBackKeyUp() && !CloseTopmostPopup()) {
            VictoryScreen* victory = VictoryPopUp ? VictoryPopUp->GetComponent<VictoryScreen>() : nullptr;
            if (victory && IsShown(VictoryPopUp)) {
                victory->CloseButton();
            } else {
                PauseButton();
            }
        } else if (PauseKeyReleased() && IsShown(IngameLayout) && !IsShown(VictoryPopUp)) {
            PauseButton();
        }
    } else if (input.GetBackKeyUp() && !CloseTopmostPopup()) {
        HandleBackWhilePaused();
    } else if (PauseKeyReleased() && engine().FindObjectOfType<PauseUIManager>(true)) {
        PauseButton();  // the pause key again: play on
    }
}

// A press or release on an interface element (a button, a dialog, a pop-up's veil) belongs
// to that element: it does not also count as the start screen's tap.
bool UIController::TapOnInterface() const {
    const host::EventSystem& events = engine().Get<host::EventSystem>();
    // Press and release are both tested, so a press that starts on a button and slides off before
    // release still does not start the game.
    return events.PressedOverElement(0) || events.ReleasedOverElement(0);
}

// The pause key (P, a gamepad's Start). A key that is also the back key has done its work
// as the back key.
bool UIController::PauseKeyReleased() const { return engine().Get<Controls>().PauseReleased(); }

void UIController::TapToPlay() {
    // Also registered as a button method, so it checks for itself that the start screen is still
    // up; once that is hidden, further taps do nothing.
    if (!IsShown(StartScreen)) return;
    if (End* e = end()) e->SetupEndAndHangars();
    StartSequence(CloseStart());
}

// The current values are compared with the last ones written, so a text is rebuilt only on a
// change. A score of 42 reads 00042, money of 7 reads 007 and a combo of 3 reads 3X. Larger
// numbers are not cut, as the widths are minimums.
void UIController::RefreshCounters() {
    if (WaveController* waves = WaveController::Instance; waves && waves->StageScore != currentScore_) {
        currentScore_ = waves->StageScore;
        WriteCounter(ScoreText, "{:05}", currentScore_);
    }
    if (SaveGame* save = SaveGame::Instance; save && save->Money != currentMoney_) {
        currentMoney_ = save->Money;
        WriteCounter(MoneyText, "{:03}", currentMoney_);
    }
    if (ComboController* combo = ComboController::Instance; combo && combo->CurrentCombo() != currentCombo_) {
        currentCombo_ = combo->CurrentCombo();
        WriteCounter(ComboText, "{}X", currentCombo_);
        // The parent is switched rather than the text alone, so the combo's surroundings vanish
        // with it at 1 or below.
        Show(ParentOf(ComboText), currentCombo_ > 1);
    }
}

// The back key closes the topmost open pop-up (the language chooser, help, any dialog that
// is a pop-up) before anything else, so it never acts on a screen hidden behind one. The
// pause pop-up closes through its own manager, which resumes the run. While a pop-up is
// still shrinking away the key does nothing more. Returns whether any pop-up was shown.
bool UIController::CloseTopmostPopup() {
    host::Popup* topmost = nullptr;
    bool anyShown = false;
    for (host::Popup* popup : engine().FindObjectsOfType<host::Popup>()) {
        anyShown = true;
        if (!popup->isClosing()) topmost = popup;  // the last drawn is on top
    }
    // Null here means either no pop-up at all or only ones that are already closing. With one
    // still shrinking away this returns true, and the caller leaves the key alone.
    if (!topmost) return anyShown;
    if (PauseUIManager* pause = topmost->GetComponent<PauseUIManager>()) {
        pause->Close();
    } else if (PlaneSelector* planes = topmost->GetComponent<PlaneSelector>()) {
        planes->ButtonClose();
    } else {
        topmost->Close();
    }
    return true;
}

// Reached when CloseTopmostPopup found no Popup, so this deals with the screens that have none.
// The order is the priority, and only the first match reacts to a press. With nothing else open
// the key toggles the quit question: one press shows it, the next hides it.
void UIController::HandleBackWhilePaused() {
    host::Engine& e = engine();
    if (ShopPopUp* shop = e.FindObjectOfType<ShopPopUp>(true)) {
        ClosePopupOf(shop);
    } else if (PauseUIManager* pause = e.FindObjectOfType<PauseUIManager>(true)) {
        pause->Close();
    } else if (PlaneSelector* planes = e.FindObjectOfType<PlaneSelector>(true); planes && planes->isActiveAndEnabled()) {
        planes->ButtonClose();
    } else if (PauseScreen* settings = e.FindObjectOfType<PauseScreen>(true);
               settings && settings->gameObject().activeInHierarchy()) {
        ClosePopupOf(settings);
    } else if (MenuTreasurePopUpController* treasure = e.FindObjectOfType<MenuTreasurePopUpController>(true)) {
        ClosePopupOf(treasure);
    } else if (ReviveShown()) {
        // Backing out of the revive offer restarts the level, and the reset also lifts the pause.
        EndlessContinuePopup->ClosePopUp();
        ResetButton();
    } else if (IsShown(QuitPopUp)) {
        HideQuitInfo();
    } else {
        ShowQuitInfo();
    }
}

void UIController::OnApplicationPause(bool paused) {
    // PauseButton is a toggle that continues the run when a pause pop-up exists, so it must not be
    // reached while already paused. Coming back to the app does nothing: the player resumes by
    // hand.
    if (!paused || paused_ || ReviveShown() || !IsShown(IngameLayout) || IsShown(VictoryPopUp)) return;
    if (engine().FindObjectOfType<PauseScreen>(true)) return;
    PauseButton();
}

// ---- small operations ------------------------------------------------------------------

End* UIController::end() const { return EndPopUp ? EndPopUp->GetComponent<End>() : nullptr; }

bool UIController::ReviveShown() const {
    return EndlessContinuePopup && EndlessContinuePopup->gameObject().activeInHierarchy();
}

// With three hearts and a count of 2, indexes 0 and 1 show and 2 is hidden. A count of zero or
// less hides them all, and one beyond the list shows them all.
void UIController::SetHearts(int count) {
    for (std::size_t i = 0; i < Hearts.size(); ++i) Show(Hearts[i], static_cast<int>(i) < count);
}

void UIController::ShowQuitInfo() { Show(QuitPopUp, true); }

void UIController::HideQuitInfo() { Show(QuitPopUp, false); }

void UIController::QuitGame() { engine().Get<host::Platform>().app().Quit(); }

void UIController::ShowCounters(bool show) {
    Show(DistanceCounter, show);
    Show(SpecialGunInfo, show);
    // The score is hidden through its parent, so everything under that parent goes with it.
    Show(ParentOf(ScoreText), show);
}

void UIController::ShowPauseButtonByShields() {
    // The pause button needs ItemsUpgrade of at least 2; at 1, or without a GunController, it is
    // hidden.
    Show(PauseBut, GunController::Instance && GunController::Instance->ItemsUpgrade > 1);
}

bool UIController::LevelInList(int level) const {
    // The sign is tested before the cast, because a negative level turned into an unsigned size
    // would become a huge number.
    return WaveController::Instance && level >= 0 &&
           static_cast<std::size_t>(level) < WaveController::Instance->Levels.size();
}

// ---- pop-ups ---------------------------------------------------------------------------

host::GameObject* UIController::OpenPopup(const host::TemplateRef& popupTemplate) {
    // Two steps make a pause: paused_ answers code that asks through RunPaused, and
    // PauseHeavyObjects tells the objects that keep a pause state of their own.
    paused_ = true;
    PauseHeavyObjects(true);
    host::GameObject* copy = host::Spawn(popupTemplate, transform());
    if (!copy) return nullptr;
    copy->SetActive(true);
    // Shrunk to nothing before Open, so the copy does not flash up at full size first.
    copy->transform().SetLocalScale({0, 0, 0});
    if (host::Popup* popup = copy->GetComponent<host::Popup>()) popup->Open();
    return copy;
}

// Unlike OpenPopup this leaves the pause state alone, so the caller decides whether the run stops.
host::GameObject* UIController::ShowTreasurePopUp(TreasureState state) {
    host::GameObject* copy = host::Spawn(TreasurePopUpTemplate, transform());
    if (!copy) return nullptr;
    copy->transform().SetLocalScale({0, 0, 0});
    // The state is set before the copy is activated, so it is in place when the copy first comes
    // alive.
    if (auto* treasure = copy->GetComponent<MenuTreasurePopUpController>()) treasure->SetState(state);
    copy->SetActive(true);
    if (host::Popup* popup = copy->GetComponent<host::Popup>()) popup->Open();
    return copy;
}

void UIController::ShowShop() {
    // One shop at a time: a second request while one exists is dropped, as is a request without a
    // save record.
    if (!SaveGame::Instance || engine().FindObjectOfType<ShopPopUp>(true)) return;
    OpenPopup(ShopPopUpTemplate);
}

void UIController::ShowLanguages() { OpenPopup(LanguagePopUpTemplate); }

void UIController::ShowSettings() { OpenPopup(SettingsPopUpTemplate); }

// Works both ways: with a pause pop-up present it continues the run, otherwise it opens one, which
// pauses.
void UIController::PauseButton() {
    if (PauseUIManager* pause = engine().FindObjectOfType<PauseUIManager>(true)) {
        pause->Continue();
    } else {
        OpenPopup(PausePopUpTemplate);
    }
}

void UIController::PauseNow() {
    paused_ = true;
    PauseHeavyObjects(true);
}

void UIController::UnPause(bool runCountDown) {
    paused_ = false;
    PauseHeavyObjects(false);
}

void UIController::PauseHeavyObjects(bool pausing) {
    // Goes through Instance rather than this object, so without a live controller it does nothing.
    // It reaches the blocks and killers that exist at the moment of the call.
    if (!Instance) return;
    host::Engine& e = Instance->engine();
    for (Block* block : e.FindObjectsOfType<Block>()) block->SetPaused(pausing);
    for (EnemyKiller* killer : e.FindObjectsOfType<EnemyKiller>()) killer->SetPaused(pausing);
}

// ---- starting and restarting ----------------------------------------------------------

host::Sequence UIController::CloseStart() {
    // Leads to one of two places. A first level with a score of 0 or less starts at once, skipping
    // the map; with a score of 500, or with no level details to read, the map and the end panel
    // open instead.
    if (LoadingScreen::Instance) LoadingScreen::Instance->ShowEffect();
    Show(StartScreen, false);
    co_await host::WaitSeconds(time(), 0.4f);
    WaveController* waves = WaveController::Instance;
    const LevelStorage::LevelDetails* first = waves ? waves->GetLevelDetails(0) : nullptr;
    if (first && first->LevelScore <= 0) {
        if (SaveGame* save = SaveGame::Instance) {
            // The level must be chosen before the sequences start, because WaitAndStartLevel asks
            // WaveController for the current level.
            save->CurrentLevel = 0;
            save->ResetCounter = RemoteSettingLoader::ContinueCounter;
        }
        StartSequence(WaitAndStartLevel());
        StartSequence(ShowTutorial());
        co_return;
    }
    BackgroundMove::SetSpeed(engine(), 2);
    Show(MapScreen, true);
    Show(EndPopUp, true);
    if (EndPopUp)
        if (host::Animator* animator = EndPopUp->GetComponent<host::Animator>()) animator->Play("Open", -1, 0);
}

void UIController::OpenLevel(int levelNumber) {
    // Checked before anything is stored, so a bad number leaves the current level and the open
    // screen as they were.
    if (!LevelInList(levelNumber)) {
        log().Warning("UIController: OpenLevel({}) ignored: no such level", levelNumber);
        return;
    }
    if (SaveGame::Instance) SaveGame::Instance->CurrentLevel = levelNumber;
    if (ShooterTester::Instance) ShooterTester::Instance->StopBoomTime(false);
    DoStart();
}

void UIController::DoStart() {
    if (LoadingScreen::Instance) LoadingScreen::Instance->ShowEffect();
    if (SaveGame::Instance) SaveGame::Instance->ResetCounter = RemoteSettingLoader::ContinueCounter;
    // The two sequences run side by side: the level is set up after 0.3 seconds and the finger
    // hint comes at 1.35, about a second into play.
    StartSequence(WaitAndStartLevel());
    StartSequence(ShowTutorial());
}

host::Sequence UIController::WaitAndStartLevel() {
    co_await host::WaitSeconds(time(), 0.3f);
    // The layouts change only after the wait, when the loading effect has been running for 0.3
    // seconds.
    Show(EndPopUp, false);
    Show(IngameLayout, true);
    // The pause is lifted before the resets below, so WaveController and PlayerRoot reset in a
    // running game.
    paused_ = false;
    PauseHeavyObjects(false);
    waveAppearing_ = false;
    if (WaveController* waves = WaveController::Instance) {
        waves->CurrentWaveCounter = 0;
        waves->Reset();
    }
    if (PlayerRoot::Instance) PlayerRoot::Instance->Reset();
    const WaveLevel* level = WaveController::Instance ? WaveController::Instance->CurrentLevel() : nullptr;
    // Without a current level the event is still sent, with an empty name.
    CustomAnalytics::CustomEvent(engine(), fmt::format("START {}", level ? level->Name : std::string()));
    ShowPauseButtonByShields();
    ShowCounters(true);
    ShowLevelStartInfo();
    Show(MapScreen, false);
}

void UIController::ShowLevelStartInfo() {
    const WaveLevel* level = WaveController::Instance ? WaveController::Instance->CurrentLevel() : nullptr;
    if (WaveText) WaveText->SetText(level ? Localize::Translate(engine(), level->Name) : std::string());
    if (WaveAnimator) WaveAnimator->Play("WaveAppearAnim", -1, 0);
    // Hidden first, so a retry while it is still open starts it again.
    Show(LevelProgressPanel, false);
    Show(LevelProgressPanel, true);
}

host::Sequence UIController::ShowTutorial() {
    // Hides a finger left over from an earlier hint, since a quick restart can begin this sequence
    // while the last one is still showing it.
    Show(TutoFinger, false);
    co_await host::WaitSeconds(time(), 1.35f);
    Show(TutoFinger, true);
    host::Input& input = engine().Get<host::Input>();
    // The finger goes as soon as the player touches the screen, or after 2.3 seconds at the
    // latest, which is 3.65 seconds after the sequence began.
    co_await host::WaitSecondsOrUntil(time(), 2.3f, [&input] { return input.GetPointerHeld(0); });
    Show(TutoFinger, false);
}

void UIController::ResetButton() { DoReset(); }

// Restarts in place: the in-game layout is already up, so the resets run at once, without the wait
// that WaitAndStartLevel has. It also drops the time freeze, so the new try does not begin frozen.
void UIController::DoReset() {
    paused_ = false;
    PauseHeavyObjects(false);
    waveAppearing_ = false;
    boomTime_ = false;
    if (LoadingScreen::Instance) LoadingScreen::Instance->ShowEffect();
    if (WaveController* waves = WaveController::Instance) {
        waves->CurrentWaveCounter = 0;
        waves->Reset();
    }
    if (PlayerRoot::Instance) PlayerRoot::Instance->Reset();
    ShowPauseButtonByShields();
    ShowCounters(true);
    if (IsShown(EndPopUp))
        if (End* e = end()) e->Close();
    if (SaveGame::Instance) SaveGame::Instance->ResetCounter = RemoteSettingLoader::ContinueCounter;
    ShowLevelStartInfo();
    StartSequence(ShowTutorial());
}

// ---- leaving the run ------------------------------------------------------------------

void UIController::OpenLevelSelection(bool failed) {
    if (ShooterTester::Instance) ShooterTester::Instance->StopBoomTime(false);
    if (WaveController::Instance) WaveController::Instance->DisableWave();
    ShowCounters(false);
    Show(IngameLayout, false);
    Show(MapScreen, true);
    Show(EndPopUp, true);
    if (End* e = end()) e->SetupButtons(false);
    if (EndPopUp)
        if (host::Animator* animator = EndPopUp->GetComponent<host::Animator>()) animator->Play("Open", -1, 0);
    BackgroundMove::SetSpeed(engine(), 2);
}

void UIController::OpenLevelSelectionAfter(float seconds) { StartSequence(WaitAndOpenLevelSelection(seconds)); }

host::Sequence UIController::WaitAndOpenLevelSelection(float seconds) {
    co_await host::WaitSeconds(time(), seconds);
    // The run is paused only after the delay, so play goes on until the map appears.
    PauseNow();
    OpenLevelSelection(false);
}

// Takes the same way out as the start screen. CloseStart therefore decides where the player lands:
// with a score in the first level the map opens, and without one the first level starts again and
// the end panel is hidden once more.
void UIController::LevelSelectionButton() {
    if (WaveController::Instance) WaveController::Instance->DisableWave();
    Show(IngameLayout, false);
    ShowCounters(false);
    if (EndlessContinuePopup) EndlessContinuePopup->gameObject().SetActive(false);
    Show(EndPopUp, true);
    if (End* e = end()) e->SetupButtons(false);
    if (EndPopUp)
        if (host::Animator* animator = EndPopUp->GetComponent<host::Animator>()) animator->Play("Open", -1, 0);
    StartSequence(CloseStart());
}

// Opens nothing itself: it hides the counters and leaves the result on the end panel for when that
// is shown.
void UIController::OpenEnd(bool failed) {
    ShowCounters(false);
    if (End* e = end()) e->FailedScreen = failed;
}

// ---- death, revive, victory -------------------------------------------------------------

void UIController::ShowRevive(bool disableContinueAd) {
    if (EndlessContinuePopup) EndlessContinuePopup->Show(disableContinueAd);
    // Hidden while the offer is up; a level start or a restart decides again through
    // ShowPauseButtonByShields.
    Show(PauseBut, false);
}

// A yes resumes the run. A no saves the stats and leaves the pause state as it is. ShooterTester
// hears the answer either way, after the pause or save has been dealt with.
void UIController::ButtonRevive(bool rescue) {
    if (rescue) {
        paused_ = false;
        PauseHeavyObjects(false);
    } else if (SaveGame::Instance) {
        SaveGame::Instance->SaveStats();
    }
    if (ShooterTester::Instance) ShooterTester::Instance->ReviveAnswered(rescue);
}

void UIController::LevelCompleted() {
    if (PlayerRoot::Instance) PlayerRoot::Instance->Completed();
    Show(PauseBut, false);
    // Speed 0 halts the background for the victory; opening the level selection sets it to 2
    // again.
    BackgroundMove::SetSpeed(engine(), 0);
    StartSequence(OpenVictory());
}

host::Sequence UIController::OpenVictory() {
    co_await host::WaitSeconds(time(), 1.25f);
    // The player may have left for the map during the wait, and the victory screen must not open
    // over it.
    if (IsShown(MapScreen)) co_return;
    Show(VictoryPopUp, true);
    ShowTripler();
}

void UIController::ShowTripler() {
    WaveController* waves = WaveController::Instance;
    // The offer needs more than 20 coins from the stage: 20 is not enough, 21 is.
    if (!waves || waves->StageCoinCounter <= 20) return;
    if (!AdsIntegration::Instance || !AdsIntegration::Instance->IsRewardVideoAvailable("Tripler")) return;
    if (!TriplerAnimator) return;
    TriplerAnimator->Play("TriplerAppear", -1, 0);
    TriplerAnimator->gameObject().SetActive(true);
}

// ---- volumes -------------------------------------------------------------------------

void UIController::SetMusicVolume(float vol) {
    // Full volume gives -4 dB and half gives -19 dB. Zero needs its own value, because the formula
    // would stop at -34 dB, which is quiet but not silent.
    engine().Get<host::AudioMixer>().SetFloat("MusicVolume", vol == 0 ? kSilentDb : vol * 30 - 34);
}

void UIController::SetEffectsVolume(float vol) {
    // Effects sit 4 dB above the music at equal settings: full volume gives 0 dB and half gives
    // -15 dB.
    engine().Get<host::AudioMixer>().SetFloat("EffectsVolume", vol == 0 ? kSilentDb : vol * 30 - 30);
}

void UIController::ApplyStoredVolumes() {
    SetMusicVolume(StoredVolume("MusicOn"));
    SetEffectsVolume(StoredVolume("EffectsOn"));
}

// Muting does not touch the stored settings, so unmuting brings back the player's own choice:
// music that was switched off stays off.
void UIController::Mute(bool mute) {
    if (mute) {
        SetMusicVolume(0);
        SetEffectsVolume(0);
    } else {
        ApplyStoredVolumes();
    }
}

HOST_REGISTER_COMPONENT(UIController);
HOST_REGISTER_METHOD(UIController, ShowQuitInfo);
HOST_REGISTER_METHOD(UIController, TapToPlay);
HOST_REGISTER_METHOD(UIController, HideQuitInfo);
HOST_REGISTER_METHOD(UIController, QuitGame);
HOST_REGISTER_METHOD(UIController, ShowShop);
HOST_REGISTER_METHOD(UIController, ShowLanguages);
HOST_REGISTER_METHOD(UIController, ShowSettings);
HOST_REGISTER_METHOD(UIController, PauseButton);
HOST_REGISTER_METHOD(UIController, ResetButton);
HOST_REGISTER_METHOD(UIController, LevelSelectionButton);
HOST_REGISTER_METHOD(UIController, ButtonReviveYes);
HOST_REGISTER_METHOD(UIController, ButtonReviveNo);

}  // namespace game

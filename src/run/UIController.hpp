#pragma once
#include "host/core/Behaviour.hpp"
#include "host/core/Show.hpp"
#include "host/data/TemplateRef.hpp"
#include "screens/MenuTreasurePopUpController.hpp"

#include <string_view>
#include <vector>

namespace host {
class Animator;
class AudioSource;
class Camera;
class Text;
}  // namespace host

namespace game {

class ContinuePopup;
class ControlArea;
class End;
class SpecialCollected;

// The run controller, on the root of the interface canvas: decides which top-level screen
// shows (consent, start, map with the hangar panel, in-game layout), starts and restarts
// levels, opens pop-ups, routes the revive answer, opens the victory screen, returns to the
// map, refreshes the in-game counters, handles the back key and the quit dialog, and sets
// the mixer volumes. Its flags are read every frame by the moving parts of the game.
class UIController : public host::Behaviour {
public:
    static UIController* Instance;
    static constexpr float kTallScreenRatio = 2.0f;
    static constexpr float kTallScreenShift = 100.0f;
    static constexpr float kTallScreenMatch = 0.4f;
    // Below this height / width (tablets) the scaler matches the height: the map's card strip
    // and the end panel below it need the full reference height.
    static constexpr float kWideScreenRatio = 1.6f;
    static constexpr float kWideScreenMatch = 1.0f;
    static constexpr float kSilentDb = -80.0f;

    host::Camera* UiCamera = nullptr;
    game::ControlArea* ControlArea = nullptr;
    host::Text* WaveText = nullptr;
    host::Animator* WaveAnimator = nullptr;
    host::GameObject* LevelProgressPanel = nullptr;  // shown afresh at each level start; it hides itself
    host::GameObject* PrivacyPolicyScreen = nullptr;
    host::GameObject* StartScreen = nullptr;
    host::GameObject* IngameLayout = nullptr;
    host::GameObject* MapScreen = nullptr;
    host::TemplateRef PausePopUpTemplate;
    host::TemplateRef SettingsPopUpTemplate;
    host::TemplateRef ShopPopUpTemplate;
    host::TemplateRef TreasurePopUpTemplate;
    host::TemplateRef LanguagePopUpTemplate;
    host::GameObject* VictoryPopUp = nullptr;
    host::GameObject* EndPopUp = nullptr;
    host::GameObject* QuitPopUp = nullptr;
    host::Text* ScoreText = nullptr;  // its parent is the score panel
    host::Text* MoneyText = nullptr;
    host::Text* ComboText = nullptr;  // its parent is the combo badge
    ContinuePopup* EndlessContinuePopup = nullptr;
    host::GameObject* PauseBut = nullptr;
    host::GameObject* DistanceCounter = nullptr;
    host::GameObject* SpecialGunInfo = nullptr;
    SpecialCollected* SpecialCollectedInfo = nullptr;
    host::GameObject* BlinkDoubleTap = nullptr;
    host::GameObject* TutoFinger = nullptr;
    std::vector<host::GameObject*> Hearts;
    host::AudioSource* ClockAudio = nullptr;
    host::Animator* TriplerAnimator = nullptr;
    bool BlinkDoubleTapActive = false;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    bool WaveAppearing() const { return waveAppearing_; }
    void SetWaveAppearing(bool on) { waveAppearing_ = on; }
    bool BoomTime() const { return boomTime_; }
    void SetBoomTime(bool on) { boomTime_ = on; }
    bool OpenHangarAfterShop() const { return openHangarAfterShop_; }
    void SetOpenHangarAfterShop(bool on) { openHangarAfterShop_ = on; }

    // The end panel's behaviour on EndPopUp, or null.
    End* end() const;

    void SetHearts(int count);
    void ShowQuitInfo();
    // The start screen's play button: what a tap on the start screen does (for the keyboard
    // and the gamepad, which cannot tap).
    void TapToPlay();
    void HideQuitInfo();
    void QuitGame();

    host::GameObject* ShowTreasurePopUp(TreasureState state);
    void ShowShop();
    void ShowLanguages();
    void ShowSettings();
    host::GameObject* OpenPopup(const host::TemplateRef& popupTemplate);
    void PauseButton();
    void PauseNow();
    void UnPause(bool runCountDown);
    static void PauseHeavyObjects(bool pausing);

    // Ignored (and logged) for a level outside the level list.
    void OpenLevel(int levelNumber);
    void DoStart();
    void ResetButton();
    void DoReset();
    void LevelSelectionButton();
    void OpenLevelSelection(bool failed);
    // After `seconds` of frame time: PauseNow, then OpenLevelSelection(false). For pop-ups
    // that leave for the map while they close themselves.
    void OpenLevelSelectionAfter(float seconds);
    void OpenEnd(bool failed);
    void ShowRevive(bool disableContinueAd);
    void ButtonRevive(bool rescue);
    void ButtonReviveYes() { ButtonRevive(true); }
    void ButtonReviveNo() { ButtonRevive(false); }
    void LevelCompleted();
    void ShowTripler();
    void ShowLevelStartInfo();

    void SetMusicVolume(float vol);
    void SetEffectsVolume(float vol);
    void Mute(bool mute);

private:
    host::Sequence CloseStart();
    host::Sequence WaitAndStartLevel();
    host::Sequence ShowTutorial();
    host::Sequence OpenVictory();
    host::Sequence WaitAndOpenLevelSelection(float seconds);

    // Tall phones: both layouts move down and the scaler matches more of the width; tablets:
    // the scaler matches the height.
    void FitTallScreen();
    void ShowCounters(bool show);
    void ShowPauseButtonByShields();
    void ApplyStoredVolumes();
    void RefreshCounters();
    void HandleBackWhilePaused();
    bool CloseTopmostPopup();
    bool TapOnInterface() const;
    bool IsShown(const host::GameObject* go) const { return host::Shown(go); }
    bool ReviveShown() const;
    bool PauseKeyReleased() const;
    bool LevelInList(int level) const;

    bool paused_ = false;
    bool waveAppearing_ = false;
    bool boomTime_ = false;
    bool openHangarAfterShop_ = false;
    float blinkTimer_ = 0;
    int currentScore_ = -1;
    int currentMoney_ = -1;
    int currentCombo_ = -1;
};

}  // namespace game

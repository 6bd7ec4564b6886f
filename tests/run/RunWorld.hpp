/*
 * Builds a playable scene without any scene file. Build creates most objects dormant, fills in
 * their fields and only then wakes them, so start-up code finds its references in place. A test
 * first puts values in the connected store, then calls Build, then drives the result through
 * helpers such as TapScreen, PressBack and StartLevelFromMap. Each of these steps real frames, so
 * the effects are visible when the helper returns.
 */
#pragma once
// The run controller's scene built in code: the save record and the services it reads, a
// canvas with every screen the controller names, a plane and a level list of three levels.
// Pop-up templates come from tests/run/fixtures.
#include "aircraft/GunController.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "aircraft/ShooterTester.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioMixer.hpp"
#include "host/data/Content.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "persistence/ConnectedStore.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/ComboController.hpp"
#include "run/LoadingScreen.hpp"
#include "run/UIController.hpp"
#include "screens/ContinuePopup.hpp"
#include "screens/End.hpp"
#include "screens/VictoryScreen.hpp"
#include "services/AdsIntegration.hpp"
#include "services/RemoteSettingLoader.hpp"
#include "support/UiWorld.hpp"

#include <string>

namespace test {

class RunWorld : public UiWorld {
public:
    // The connected store takes the engine of the UiWorld base. C++ constructs the base first and
    // destroys it last, so the engine outlives the store that refers to it.
    explicit RunWorld(int width = 1080, int height = 1920) : UiWorld(width, height), connected(engine) {
        engine.Get<host::Content>().SetDirectory(std::string(SKYRUSH_SOURCE_DIR) + "/tests/run/fixtures");
    }

    // Stores what a returning player has: consent given and a score in the first level.
    void SetReturningPlayer() {
        // Values keep their type in the store: the record is a JSON string, the score an explicit
        // 32-bit integer. A score of 50 passes the star marks of 10 and 30 set in Build and stays
        // below the third at 100.
        connected.store.values["Savedata_0"] = std::string(R"({"CONS":1})");
        connected.store.values["LD_r0"] = std::int32_t{50};
    }

    // Builds and wakes the scene. Call after setting up the store.
    void Build() {
        // This object is not dormant, so the services are live before the plane and the canvas are
        // even created.
        host::GameObject& services = Create("Services");
        save = &services.AddComponent<game::SaveGame>();
        services.AddComponent<game::RemoteSettingLoader>();
        guns = &services.AddComponent<game::GunController>();
        combo = &services.AddComponent<game::ComboController>();
        services.AddComponent<game::AdsIntegration>();

        // Dormant until the level list below is complete; waking it earlier would show the
        // controller an empty list.
        host::GameObject& wavesGo = scene.CreateDormant("Waves");
        waves = &wavesGo.AddComponent<game::WaveController>();
        // The three levels differ only in name, so a star mark expected for one holds for the
        // others too.
        for (const char* name : {"Tutorial", "Level 2", "Level 3"}) {
            game::WaveLevel level;
            level.Name = name;
            level.Length = 50;
            level.Speed = 10;
            level.Star1Score = 10;
            level.Star2Score = 30;
            level.Star3Score = 100;
            waves->Levels.push_back(level);
        }
        scene.Awaken(wavesGo);

        host::GameObject& planeGo = scene.CreateDormant("Plane");
        plane = &planeGo.AddComponent<game::PlayerRoot>();
        // The shooter gets no Awaken call of its own: it is a child of the plane and wakes with it
        // at the end of Build.
        host::GameObject& shooterGo = scene.CreateDormant("Shooter", &planeGo.transform());
        shooter = &shooterGo.AddComponent<game::ShooterTester>();
        plane->Shooter = shooter;

        host::GameObject& canvas = scene.CreateDormant("Canvas");
        canvas.AddComponent<host::RectTransform>();
        scaler = &canvas.AddComponent<host::CanvasScaler>();
        scaler->MatchWidthOrHeight = 0.5f;
        canvas.AddComponent<host::Canvas>();
        ui = &canvas.AddComponent<game::UIController>();
        // These pop-ups are known by template name only and are not in the scene yet, unlike the
        // end, victory, quit and continue screens below, which exist as hidden objects.
        ui->PausePopUpTemplate = {"PausePopUp"};
        ui->SettingsPopUpTemplate = {"SettingsPopUp"};
        ui->ShopPopUpTemplate = {"ShopPopUp"};
        ui->TreasurePopUpTemplate = {"TreasurePopUp"};
        ui->LanguagePopUpTemplate = {"LanguagePopUp"};

        ui->PrivacyPolicyScreen = &Child("PrivacyPolicyScreen", canvas);
        ui->StartScreen = &Child("StartScreen", canvas);
        // The layout and the map fill the canvas and so follow the size given to the constructor;
        // the other screens keep the default rectangle.
        ui->IngameLayout = &Stretched("IngameLayout", canvas);
        ui->MapScreen = &Stretched("MapScreen", canvas);
        host::GameObject& scorePanel = Child("ScorePanel", *ui->IngameLayout);
        ui->ScoreText = &Child("ScoreText", scorePanel).AddComponent<host::Text>();
        ui->MoneyText = &Child("MoneyText", *ui->IngameLayout).AddComponent<host::Text>();
        host::GameObject& badge = Child("ComboBadge", *ui->IngameLayout);
        ui->ComboText = &Child("ComboText", badge).AddComponent<host::Text>();
        ui->PauseBut = &Child("PauseBut", *ui->IngameLayout);
        ui->DistanceCounter = &Child("DistanceCounter", *ui->IngameLayout);
        ui->SpecialGunInfo = &Child("SpecialGunInfo", *ui->IngameLayout);
        ui->BlinkDoubleTap = &Child("BlinkDoubleTap", *ui->IngameLayout);
        ui->TutoFinger = &Child("TutoFinger", *ui->IngameLayout);
        // The index in the list matches the number in the name, so Hearts[0] is Heart0.
        for (int i = 0; i < 3; ++i) ui->Hearts.push_back(&Child("Heart" + std::to_string(i), *ui->IngameLayout));
        host::GameObject& banner = Child("Banner", *ui->IngameLayout);
        ui->WaveText = &banner.AddComponent<host::Text>();
        ui->WaveAnimator = &banner.AddComponent<host::Animator>();

        host::GameObject& endGo = Child("EndPopUp", canvas);
        end = &endGo.AddComponent<game::End>();
        endGo.AddComponent<host::Animator>();
        // Hidden while the canvas is still dormant, so the end screen is already closed when the
        // canvas wakes.
        endGo.SetActive(false);
        ui->EndPopUp = &endGo;

        host::GameObject& victoryGo = Child("VictoryPopUp", canvas);
        victory = &victoryGo.AddComponent<game::VictoryScreen>();
        victoryGo.SetActive(false);
        ui->VictoryPopUp = &victoryGo;

        ui->QuitPopUp = &Child("QuitPopUp", canvas);
        ui->QuitPopUp->SetActive(false);

        host::GameObject& continueGo = Child("ContinuePopup", canvas);
        revive = &continueGo.AddComponent<game::ContinuePopup>();
        revive->ContinueObj = &Child("ContinueObj", continueGo);
        revive->Gameover = &Child("Gameover", continueGo);
        revive->TutorialContinue = &Child("TutorialContinue", continueGo);
        revive->VideoImage = &Child("VideoImage", continueGo);
        continueGo.SetActive(false);
        ui->EndlessContinuePopup = revive;

        // Stays active, unlike the pop-ups above, and the controller is given no pointer to it.
        host::GameObject& loadingGo = Child("Loading", canvas);
        loading = &loadingGo.AddComponent<game::LoadingScreen>();

        // The plane wakes before the canvas, so it is already there when UIController starts. The
        // extra frame lets first-frame work finish before Build returns.
        scene.Awaken(planeGo);
        scene.Awaken(canvas);
        Step();
    }

    // Press and release fall in separate frames, so the game sees the key go down and come up, and
    // a second call counts as a new press.
    void PressBack() {
        input().PushKey("Escape", true);
        Step();
        input().PushKey("Escape", false);
        Step();
    }

    // A tap on the start screen (anywhere: it reads the primary pointer).
    void TapScreen() { Tap({540, 960}); }

    // From the start screen of a returning player to level n in play.
    void StartLevelFromMap(int n) {
        // Needs SetReturningPlayer and then Build beforehand. The waits of 0.5 and 0.4 seconds let
        // the screen changes finish before the next action.
        TapScreen();
        Run(0.5f);
        ui->OpenLevel(n);
        Run(0.4f);
    }

    // A null object counts as not shown, and so does an active one under a hidden parent.
    bool Shown(const host::GameObject* go) const { return go && go->activeInHierarchy(); }
    template <class T>
    T* Find() const {
        // The true includes inactive objects, so this also finds a pop-up that exists but is
        // hidden.
        return engine.FindObjectOfType<T>(true);
    }
    float Mixer(const char* parameter) {
        float v = 0;
        engine.Get<host::AudioMixer>().GetFloat(parameter, v);
        return v;
    }

    ConnectedStore connected;
    // Null until Build fills them. The components belong to their scene objects; these pointers
    // only look at them.
    host::CanvasScaler* scaler = nullptr;
    game::SaveGame* save = nullptr;
    game::GunController* guns = nullptr;
    game::ComboController* combo = nullptr;
    game::WaveController* waves = nullptr;
    game::PlayerRoot* plane = nullptr;
    game::ShooterTester* shooter = nullptr;
    game::UIController* ui = nullptr;
    game::End* end = nullptr;
    game::VictoryScreen* victory = nullptr;
    game::ContinuePopup* revive = nullptr;
    game::LoadingScreen* loading = nullptr;

private:
    // Makes a dormant object that wakes together with its topmost parent, so it has to be made
    // before that parent is awakened.
    host::GameObject& Child(const std::string& name, host::GameObject& parent) {
        host::GameObject& go = scene.CreateDormant(name, &parent.transform());
        go.AddComponent<host::RectTransform>();
        return go;
    }
    // Anchors on the parent's corners with zero offsets give the parent's own rectangle, for
    // example 1080 by 1920 under a canvas of that size.
    host::GameObject& Stretched(const std::string& name, host::GameObject& parent) {
        host::GameObject& go = Child(name, parent);
        host::RectTransform& rt = *go.GetComponent<host::RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetOffsetMin({0, 0});
        rt.SetOffsetMax({0, 0});
        return go;
    }
};

}  // namespace test

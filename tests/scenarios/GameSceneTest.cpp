// Plays the real game scene (content/scenes/game.json, build index 1) with scripted taps and
// keys: consent, start, the first level, the pause pop-up, the map, a death with the game-over
// view, a retry, a finished level with its victory screen, and the quit dialog.
#include "aircraft/ShooterTester.hpp"
#include "combat/EnemyShoot.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/data/ValidateContent.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "run/LabelTermCheck.hpp"
#include "run/UIController.hpp"
#include "screens/MapObject.hpp"
#include "screens/PauseUIManager.hpp"
#include "support/GameSceneFixture.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(GameSceneContent, TheGameSceneAndItsTemplatesValidate) {
    std::vector<std::string> errors;
    bool ok = host::ValidateContent(host::Content::DefaultDirectory(), errors);
    ok = game::LabelTermCheck::Run(host::Content::DefaultDirectory(), errors) && ok;
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_TRUE(ok) << all;
}

class GameScene : public test::GameSceneFixture {
protected:
    void SetUp() override {
        LoadGameScene();
        ui = game::UIController::Instance;
        ASSERT_NE(ui, nullptr);
    }

    void PressBack() { PressKey("Back"); }
    std::string TextOf(const std::string& path) { return Object(path).GetComponent<host::Text>()->text(); }
    host::GameObject* PausePopUp() {
        auto* pause = world.engine.FindObjectOfType<game::PauseUIManager>(true);
        return pause ? &pause->gameObject() : nullptr;
    }

    game::UIController* ui = nullptr;
};

TEST_F(GameScene, APlayerWalksFromConsentThroughALevelAndBackToTheMap) {
    // Consent, then the start screen.
    EXPECT_TRUE(Shown("Canvas/PrivacyPolicyScreen"));
    EXPECT_FALSE(Shown("Canvas/StartScreen"));
    TapOn("Canvas/PrivacyPolicyScreen/Panel/Accept");
    world.Run(0.3f);
    EXPECT_FALSE(Shown("Canvas/PrivacyPolicyScreen"));
    ASSERT_TRUE(Shown("Canvas/StartScreen"));
    EXPECT_EQ(game::SaveGame::Instance->Consensus, 1);

    // A new player goes straight into the tutorial level.
    TapOn("Canvas/StartScreen");
    world.Run(0.8f);
    ASSERT_TRUE(Shown("Canvas/IngameLayout"));
    EXPECT_FALSE(Shown("Canvas/MapScreen"));
    EXPECT_FALSE(ui->Paused());
    EXPECT_EQ(TextOf("Canvas/IngameLayout/Banner"), "TUTORIAL");
    EXPECT_FALSE(Shown("Canvas/IngameLayout/PauseBut"));  // one shield
    const float distance = game::WaveController::Instance->Distance;
    world.Run(1.0f);
    EXPECT_GT(game::WaveController::Instance->Distance, distance);  // the waves scroll in
    game::WaveController::Instance->StageScore = 12;  // as if a drone had been shot
    world.Step();
    EXPECT_EQ(TextOf("Canvas/IngameLayout/ScorePanel/ScoreText"), "00012");

    // As if the tutorial had been won once before.
    game::WaveController::Instance->GetLevelDetails(0)->LevelScore = 12;

    // Back opens the pause pop-up; its map button leads to the map.
    PressBack();
    ASSERT_NE(PausePopUp(), nullptr);
    EXPECT_TRUE(ui->Paused());
    world.Run(0.3f);
    TapOn(PausePopUp()->transform().Find("Panel/Map")->gameObject());
    world.Run(0.6f);
    EXPECT_EQ(PausePopUp(), nullptr);
    ASSERT_TRUE(Shown("Canvas/MapScreen"));
    EXPECT_TRUE(Shown("Canvas/EndPopUp"));
    EXPECT_FALSE(Shown("Canvas/IngameLayout"));
    EXPECT_EQ(world.engine.FindObjectsOfType<game::MapObject>().size(), 31u);

    // The strip rests on the tutorial's card; the tutorial's record opens card 1, the others
    // stay locked.
    world.Run(0.6f);
    EXPECT_TRUE(Shown("Canvas/MapScreen/Strip/Grid/Card0/PlayButton"));
    EXPECT_FALSE(Shown("Canvas/MapScreen/Strip/Grid/Card1/Locked"));
    EXPECT_TRUE(Shown("Canvas/MapScreen/Strip/Grid/Card2/Locked"));

    // The free shield of the upgrade tutorial comes first; the map waits for it.
    for (int i = 0; i < 600 && !Shown("Canvas/EndPopUp/TutorialOverlay/Mask"); ++i) world.Step();
    TapOn("Canvas/EndPopUp/TutorialOverlay/Mask");
    for (int i = 0; i < 600 && game::SaveGame::Instance->TutoActive; ++i) world.Step();
    EXPECT_FALSE(game::SaveGame::Instance->TutoActive);
    EXPECT_EQ(TextOf("Canvas/EndPopUp/Imems/Level"), "LVL 2");

    // A swipe that stops near card 1 snaps it into the middle and shows its play button.
    const glm::vec2 card0 = Centre("Canvas/MapScreen/Strip/Grid/Card0");
    const glm::vec2 step = Centre("Canvas/MapScreen/Strip/Grid/Card1") - card0;
    const glm::vec2 from = card0 + glm::vec2(0.4f * step.x, 0);
    world.DragTo(from, from - glm::vec2(0.8f * step.x, 0), 10);  // most of a card to the left
    world.Up(from - glm::vec2(0.8f * step.x, 0));
    world.Run(0.6f);
    ASSERT_TRUE(Shown("Canvas/MapScreen/Strip/Grid/Card1/PlayButton"));
    EXPECT_FALSE(Shown("Canvas/MapScreen/Strip/Grid/Card0/PlayButton"));
    TapOn("Canvas/MapScreen/Strip/Grid/Card1/PlayButton");
    world.Run(0.8f);
    ASSERT_TRUE(Shown("Canvas/IngameLayout"));
    EXPECT_EQ(game::SaveGame::Instance->CurrentLevel, 1);
    EXPECT_EQ(TextOf("Canvas/IngameLayout/Banner"), "HARBOUR RUN");

    // Hits on both shields (the free one too) end the try; the offer's video revives it.
    ASSERT_NE(game::ShooterTester::Instance, nullptr);
    for (int i = 0; i < 600 && !ui->Paused(); ++i) {
        game::ShooterTester::Instance->HitOnPlayer();
        world.Step();
    }
    EXPECT_TRUE(ui->Paused());
    world.Run(1.1f);
    ASSERT_TRUE(Shown("Canvas/ContinuePopup"));
    ASSERT_TRUE(Shown("Canvas/ContinuePopup/ContinueObj"));
    TapOn("Canvas/ContinuePopup/ContinueObj/Video");
    ASSERT_TRUE(Shown("Canvas/RewardedVideo"));
    world.Run(3.2f);  // the stand-in video counts down, rewards and closes
    EXPECT_FALSE(Shown("Canvas/RewardedVideo"));
    world.Run(0.5f);
    EXPECT_FALSE(Shown("Canvas/ContinuePopup"));
    EXPECT_FALSE(ui->Paused());

    // Fly the level to its finish.
    const int moneyBefore = game::SaveGame::Instance->Money - game::WaveController::Instance->StageCoinCounter;
    game::WaveController::Instance->StageScore = 2500;  // what the try has scored
    // Enemy fire is tested on its own; this flight is about the level's figures.
    for (game::EnemyShoot* weapon : world.engine.FindObjectsOfType<game::EnemyShoot>(true)) weapon->SetEnabled(false);
    // Five waves of 31.5 units and the goal 26 beyond the last one, at 4 a second, then
    // 1.25 s to the victory screen.
    world.Run(48.0f);
    ASSERT_TRUE(Shown("Canvas/VictoryPopUp"));
    EXPECT_FALSE(Shown("Canvas/VictoryPopUp/Panel/Normal/ContinueButton"));  // the count runs first
    world.Run(5.0f);
    // The try's score: the 2,500 set above plus what the plane shot on the way, and the
    // combo bonus counted on.
    const int score = game::WaveController::Instance->StageScore;
    EXPECT_GE(score, 2500);
    EXPECT_EQ(TextOf("Canvas/VictoryPopUp/Panel/Normal/ScoreText"),
              std::to_string(score + game::WaveController::Instance->StageComboScore));
    EXPECT_FALSE(Shown("Canvas/VictoryPopUp/Panel/NoHits"));  // the plane was hit once
    EXPECT_TRUE(Shown("Canvas/VictoryPopUp/Panel/Normal/Stars/Star3Effect"));
    // The stage's coins, and 100 for each star: 2500 passes all three thresholds.
    EXPECT_EQ(game::SaveGame::Instance->Money,
              moneyBefore + game::WaveController::Instance->StageCoinCounter + 3 * 100);
    TapOn("Canvas/VictoryPopUp/Panel/Normal/ContinueButton");
    world.Run(0.5f);
    EXPECT_FALSE(Shown("Canvas/VictoryPopUp"));
    ASSERT_TRUE(Shown("Canvas/MapScreen"));
    EXPECT_TRUE(ui->Paused());
    EXPECT_EQ(game::WaveController::Instance->GetLevelDetails(1)->LevelScore, score);
    // The first win of level 1 scrolls on to card 2 and opens it.
    world.Run(2.0f);
    EXPECT_FALSE(Shown("Canvas/MapScreen/Strip/Grid/Card2/Locked"));
    EXPECT_TRUE(Shown("Canvas/MapScreen/Strip/Grid/Card2/PlayButton"));
    EXPECT_EQ(game::GameDataController::Load<std::int32_t>("LastOpened"), 2);

    // The back key on the map asks whether to quit; "NO" keeps playing.
    PressBack();
    ASSERT_TRUE(Shown("Canvas/QuitPopUp"));
    TapOn("Canvas/QuitPopUp/Panel/No");
    EXPECT_FALSE(Shown("Canvas/QuitPopUp"));
    EXPECT_FALSE(world.engine.Get<host::Platform>().app().quitRequested());

    // Sending the app to the background saves the record with the consent.
    world.engine.SendApplicationPause(true);
    auto& store = world.engine.Get<host::Platform>().store();
    EXPECT_NE(store.Load<std::string>("Savedata_0", "").find(R"("CONS":1)"), std::string::npos);
}

// A new player flies the tutorial without steering: the crates in the middle lane pay, so the
// pass stores a score above 0, and the next launch (a new engine on the same saved data) goes
// from the start screen to the map instead of the tutorial.
// The level-progress panel under the banner opens at a level's start with the numbers around
// it, closes by itself, and opens afresh when the level is tried again, even while it is open.
TEST_F(GameScene, TheLevelProgressPanelOpensAtEachStartOfALevel) {
    const std::string panel = "Canvas/IngameLayout/LevelProgress";
    EXPECT_FALSE(Shown(panel));
    ui->OpenLevel(3);
    world.Run(0.5f);
    ASSERT_TRUE(Shown("Canvas/IngameLayout"));
    ASSERT_TRUE(Shown(panel));
    EXPECT_TRUE(Shown(panel + "/Numbers"));
    EXPECT_EQ(TextOf(panel + "/Numbers/Slot0/Number"), "02");
    EXPECT_EQ(TextOf(panel + "/Numbers/Slot1/Number"), "03");
    EXPECT_EQ(TextOf(panel + "/Numbers/Slot2/Number"), "04");
    world.Run(4);
    EXPECT_FALSE(Shown(panel)) << "it hides itself 4 s after opening";

    ui->ResetButton();
    world.Run(2);
    EXPECT_TRUE(Shown(panel)) << "a new try opens it again";
    ui->ResetButton();  // while it is still open: it starts again
    world.Run(3);
    EXPECT_TRUE(Shown(panel));
    world.Run(1.5f);
    EXPECT_FALSE(Shown(panel));
}

TEST(GameSceneRelaunch, APlayerWhoPassedTheTutorialReachesTheMapOnTheNextLaunch) {
    std::map<std::string, host::KeyValueStore::Value, std::less<>> saved;
    {
        test::UiWorld world;
        host::Scene* scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
        ASSERT_NE(scene, nullptr);
        world.Step();
        auto tap = [&](const std::string& path) {
            host::GameObject* go = scene->Find(path, true);
            ASSERT_NE(go, nullptr) << path;
            ASSERT_TRUE(go->activeInHierarchy()) << path;
            auto corners = go->GetComponent<host::RectTransform>()->GetWorldCorners();
            world.Tap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
        };
        tap("Canvas/PrivacyPolicyScreen/Panel/Accept");
        world.Run(0.3f);
        tap("Canvas/StartScreen");
        world.Run(0.8f);
        ASSERT_EQ(game::SaveGame::Instance->CurrentLevel, 0);
        // Four waves of 31.5 units and the goal 26 beyond the last, at 3.5 a second.
        world.Run(50);
        ASSERT_TRUE(scene->Find("Canvas/VictoryPopUp", true)->activeInHierarchy());
        world.Run(6);
        tap("Canvas/VictoryPopUp/Panel/Normal/ContinueButton");
        world.Run(0.5f);
        EXPECT_TRUE(scene->Find("Canvas/MapScreen", true)->activeInHierarchy());
        EXPECT_GT(game::WaveController::Instance->GetLevelDetails(0)->LevelScore, 0);
        world.engine.SendApplicationPause(true);
        auto* store = dynamic_cast<host::ScriptedKeyValueStore*>(&world.engine.Get<host::Platform>().store());
        ASSERT_NE(store, nullptr);
        saved = store->values;
    }
    test::UiWorld world;
    auto* store = dynamic_cast<host::ScriptedKeyValueStore*>(&world.engine.Get<host::Platform>().store());
    ASSERT_NE(store, nullptr);
    store->values = saved;
    host::Scene* scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
    ASSERT_NE(scene, nullptr);
    world.Step();
    host::GameObject* start = scene->Find("Canvas/StartScreen", true);
    ASSERT_TRUE(start->activeInHierarchy());  // consent was given last time
    auto corners = start->GetComponent<host::RectTransform>()->GetWorldCorners();
    world.Tap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    world.Run(0.8f);
    EXPECT_TRUE(scene->Find("Canvas/MapScreen", true)->activeInHierarchy());
    EXPECT_FALSE(scene->Find("Canvas/IngameLayout", true)->activeInHierarchy());
}

}  // namespace

// The real game scene in French: on every screen a player passes through, no shown label is
// left in English.
#include "aircraft/ShooterTester.hpp"
#include "host/core/Log.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/TermTable.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"
#include "levels/WaveController.hpp"
#include "persistence/ConnectedStore.hpp"
#include "run/UIController.hpp"
#include "screens/End.hpp"
#include "screens/PauseUIManager.hpp"
#include "screens/UpgradeButton.hpp"
#include "support/UiWorld.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

// Collects the words that occur only in the English term tables, then walks the real scene in
// French and fails on any shown label containing one. Words cuts table texts and labels in the
// same way, so the two can be compared directly, with case respected. SetUp builds the word set,
// then sets the language and the saved values before it loads the scene. The single test opens one
// screen after another and calls ExpectFrench on each while it is up.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

class FrenchScreens : public ::testing::Test {
protected:
    void SetUp() override {
        host::Log log;
        log.SetSink(nullptr);
        host::TermTable table;
        table.LoadFolder(host::Content::DefaultDirectory() / "locale", log);
        std::set<std::string> french;
        // This pass has to finish before the next one, which keeps an English word only if the
        // complete French set lacks it. A word both languages spell alike, say PAUSE, is dropped
        // and can never be reported.
        table.ForEach([&](const std::string&, const std::string& language, const std::string& text) {
            if (language == "fr")
                for (const std::string& w : Words(text)) french.insert(w);
        });
        // A word of an English text that no French text has.
        table.ForEach([&](const std::string&, const std::string& language, const std::string& text) {
            if (language != "en") return;
            for (const std::string& w : Words(text))
                if (!french.count(w)) english_.insert(w);
        });
        // With an empty or tiny word set every label would pass, so tables that failed to load
        // must stop the test here.
        ASSERT_GT(english_.size(), 50u);
        // The platform's localisation reads the same tables.
        ASSERT_TRUE(world.engine.Get<host::Platform>().localization().SetLanguage("fr"));

        // Written before the scene loads, so that it starts as for a returning player: consent is
        // already given, the start screen comes first, and a tap on it leads to the map instead of
        // the tutorial.
        auto& values = connected.store.values;
        values["Savedata_0"] = std::string(R"({"CONS":1,"M":6000})");
        values["IteU"] = std::int32_t{2};
        values["LD_r0"] = std::int32_t{40};
        values["LastOpened"] = std::int32_t{1};
        scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
        ASSERT_NE(scene, nullptr);
        world.Step();
        ui = game::UIController::Instance;
    }

    // Every shown label of the scene, checked word by word.
    void ExpectFrench(const std::string& screen) {
        int labels = 0;
        // Only labels on show are examined, which is why the test must open each screen before
        // calling this.
        for (const host::Text* text : world.engine.FindObjectsOfType<host::Text>()) {
            // Blank labels are not counted, so a screen with nothing but blank ones fails the
            // check at the end. A label of digits such as 00012 does count, but has no words to
            // compare.
            if (text->text().empty()) continue;
            ++labels;
            for (const std::string& w : Words(text->text()))
                EXPECT_FALSE(english_.count(w)) << screen << ": \"" << text->text() << "\" on "
                                                << text->gameObject().name();
        }
        EXPECT_GT(labels, 0) << screen;
        visited_.push_back(screen);
    }
    void TapOn(const std::string& path) {
        host::GameObject* go = scene->Find(path, true);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        auto corners = go->GetComponent<host::RectTransform>()->GetWorldCorners();
        world.Tap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    }
    // A path that does not exist also gives false, so asserting on Shown catches a renamed object
    // too.
    bool Shown(const std::string& path) {
        host::GameObject* go = scene->Find(path, true);
        return go && go->activeInHierarchy();
    }

    // The store is built from the world's engine, so the world has to be declared first.
    test::UiWorld world;
    test::ConnectedStore connected{world.engine};
    host::Scene* scene = nullptr;
    game::UIController* ui = nullptr;
    std::set<std::string> english_;
    std::vector<std::string> visited_;
};

TEST_F(FrenchScreens, NoScreenOnTheWayShowsAnEnglishLabel) {
    ASSERT_TRUE(Shown("Canvas/StartScreen"));
    ExpectFrench("start");

    world.Tap({540, 960});
    world.Run(1.5f);
    ASSERT_TRUE(Shown("Canvas/MapScreen"));
    ExpectFrench("map and end panel");
    // Checks the French wording itself, where ExpectFrench can only notice English words.
    EXPECT_EQ(ui->end()->Buttons[1]->LevelText->text(), "NIV 1");

    TapOn("Canvas/EndPopUp/Planes");
    world.Run(0.6f);
    ASSERT_TRUE(Shown("Canvas/HangarPanel"));
    ExpectFrench("hangar");
    TapOn("Canvas/HangarPanel/Close");
    world.Run(0.6f);

    TapOn("Canvas/MapScreen/Strip/Grid/Card1/PlayButton");
    world.Run(1.0f);
    ASSERT_TRUE(Shown("Canvas/IngameLayout"));
    ExpectFrench("in play");

    world.input().PushKey("Escape", true);
    world.Step();
    world.input().PushKey("Escape", false);
    world.Run(0.5f);
    ASSERT_NE(world.engine.FindObjectOfType<game::PauseUIManager>(), nullptr);
    ExpectFrench("pause");
    // The second press closes the pop-up. The hits below are dealt only while the game is not
    // paused, so without it that loop would end at once.
    world.input().PushKey("Escape", true);
    world.Step();
    world.input().PushKey("Escape", false);
    world.Run(0.8f);

    // The pause marks the end of the try. The bound of 600 steps turns a plane that never goes
    // down into a failed assertion below instead of an endless loop.
    for (int i = 0; i < 600 && !ui->Paused(); ++i) {
        game::ShooterTester::Instance->HitOnPlayer();
        world.Step();
    }
    world.Run(1.2f);
    ASSERT_TRUE(Shown("Canvas/ContinuePopup/ContinueObj"));
    ExpectFrench("continue offer");
    TapOn("Canvas/ContinuePopup/ContinueObj/Video");
    ASSERT_TRUE(Shown("Canvas/RewardedVideo"));
    ExpectFrench("video");
    // Long enough for the video to count down, give its reward and close, after which play goes
    // on.
    world.Run(3.6f);

    // Finishes the level by a direct call instead of flying it. The long run also covers the count
    // on the victory screen, which keeps the continue button hidden until it is done.
    ui->LevelCompleted();
    world.Run(8.0f);
    ASSERT_TRUE(Shown("Canvas/VictoryPopUp"));
    ExpectFrench("victory");
    TapOn("Canvas/VictoryPopUp/Panel/Normal/ContinueButton");
    world.Run(0.6f);

    TapOn("Canvas/MapScreen/Strip/Grid/Card1/PlayButton");
    world.Run(1.0f);
    // A lost try may bring the continue offer instead of the game-over view. The offer is then
    // taken and the revived plane shot down again: with one offer, the first pass watches the
    // video and the second reaches the game over. Three losses are the limit.
    for (int loss = 0; loss < 3 && !Shown("Canvas/ContinuePopup/Gameover"); ++loss) {
        for (int i = 0; i < 600 && !ui->Paused(); ++i) {
            game::ShooterTester::Instance->HitOnPlayer();
            world.Step();
        }
        world.Run(1.2f);
        if (Shown("Canvas/ContinuePopup/ContinueObj")) {
            TapOn("Canvas/ContinuePopup/ContinueObj/Video");
            world.Run(3.6f);
        }
    }
    ASSERT_TRUE(Shown("Canvas/ContinuePopup/Gameover"));
    ExpectFrench("game over");
    TapOn("Canvas/ContinuePopup/Gameover/Map");
    world.Run(1.0f);
    ASSERT_TRUE(Shown("Canvas/MapScreen"));

    world.input().PushKey("Escape", true);
    world.Step();
    world.input().PushKey("Escape", false);
    world.Step();
    ASSERT_TRUE(Shown("Canvas/QuitPopUp"));
    ExpectFrench("quit dialog");
    // One entry for each ExpectFrench call above, from the start screen to the quit dialog; a
    // screen added to or dropped from the walk changes this number.
    EXPECT_EQ(visited_.size(), 10u);
}

}  // namespace

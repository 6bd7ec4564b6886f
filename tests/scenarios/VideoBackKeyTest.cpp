// The back key while the stand-in rewarded video plays, on the real game scene: the press
// closes the video early, which pays nothing, and it does not also reach the screen under the
// video (the continue offer, the pause pop-up, the treasure pop-up, the quit dialog).
#include "aircraft/ShooterTester.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/RectTransform.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "screens/MenuTreasurePopUpController.hpp"
#include "screens/PauseUIManager.hpp"
#include "services/RewardedVideoPanel.hpp"
#include "support/GameSceneFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class VideoBackKey : public test::GameSceneFixture {
protected:
    void SetUp() override {
        LoadOnTheMapAsAReturningPlayer();
        ui = game::UIController::Instance;
        ASSERT_NE(ui, nullptr);
    }

    void Press(const char* key) { PressKey(key); }
    game::RewardedVideoPanel& video() { return *Object("Canvas/RewardedVideo").GetComponent<game::RewardedVideoPanel>(); }
    bool PauseShown() { return world.engine.FindObjectOfType<game::PauseUIManager>(true) != nullptr; }
    game::MenuTreasurePopUpController* TreasurePopup() {
        return world.engine.FindObjectOfType<game::MenuTreasurePopUpController>();
    }

    game::UIController* ui = nullptr;
};

TEST_F(VideoBackKey, DuringAContinueVideoItClosesTheVideoUnpaidAndTheOfferStaysOpen) {
    ui->OpenLevel(1);
    world.Run(0.8f);
    ASSERT_TRUE(Shown("Canvas/IngameLayout"));
    for (int i = 0; i < 600 && !ui->Paused(); ++i) {
        game::ShooterTester::Instance->HitOnPlayer();
        world.Step();
    }
    world.Run(1.1f);
    ASSERT_TRUE(Shown("Canvas/ContinuePopup/ContinueObj/Video"));
    TapOn("Canvas/ContinuePopup/ContinueObj/Video");
    ASSERT_TRUE(video().playing());
    world.Run(1.0f);

    Press("Escape");  // the keyboard's back key, also the pause key
    EXPECT_FALSE(video().playing());
    EXPECT_FALSE(Shown("Canvas/RewardedVideo"));
    world.Run(0.5f);
    EXPECT_TRUE(Shown("Canvas/ContinuePopup/ContinueObj/Video"));  // not revived, not closed
    EXPECT_TRUE(ui->Paused());
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(Shown("Canvas/QuitPopUp"));

    // The offer still works: a video watched to its end revives.
    TapOn("Canvas/ContinuePopup/ContinueObj/Video");
    world.Run(3.2f);
    world.Run(0.5f);
    EXPECT_FALSE(Shown("Canvas/ContinuePopup"));
    EXPECT_FALSE(ui->Paused());
}

TEST_F(VideoBackKey, DuringATreasureVideoItClosesTheVideoUnpaidAndThePopupStays) {
    TapOn("Canvas/MapScreen/TreasureBox");
    world.Run(0.4f);
    ASSERT_NE(TreasurePopup(), nullptr);
    ASSERT_EQ(TreasurePopup()->state(), game::TreasureState::WatchAd);
    const int money = game::SaveGame::Instance->Money;
    TapOn(TreasurePopup()->transform().Find("Panel/Watch/WatchVideo")->gameObject());
    ASSERT_TRUE(video().playing());
    world.Run(1.0f);

    Press("Back");  // a phone's back key
    EXPECT_FALSE(video().playing());
    world.Run(0.7f);
    ASSERT_NE(TreasurePopup(), nullptr);
    EXPECT_EQ(TreasurePopup()->state(), game::TreasureState::WatchAd);
    EXPECT_EQ(game::SaveGame::Instance->Money, money);
    EXPECT_FALSE(Shown("Canvas/QuitPopUp"));

    // With no video on the screen the key is the game's again: it closes the pop-up.
    Press("Back");
    world.Run(0.7f);
    EXPECT_EQ(TreasurePopup(), nullptr);
    EXPECT_FALSE(Shown("Canvas/QuitPopUp"));
}

}  // namespace

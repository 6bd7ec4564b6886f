// The treasure box of the real game scene, played with taps: the box on the map offers a
// video, the stand-in video pays a box, the box is opened, and the next video is refused.
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"
#include "persistence/SaveGame.hpp"
#include "run/UIController.hpp"
#include "screens/MenuTreasure.hpp"
#include "screens/MenuTreasurePopUpController.hpp"
#include "screens/ShopPopUp.hpp"
#include "services/RewardedVideoPanel.hpp"
#include "support/GameSceneFixture.hpp"

#include <gtest/gtest.h>

namespace {

// Walks the treasure box through its states by tapping objects of the loaded scene and letting
// game time run between the taps. One test enters from the map and the other from the shop, and
// both end up in the same pop-up, whose state tells which panel is in use. The pop-up exists only
// while it is open, so it is looked up afresh for each check instead of being kept in a pointer.
// The waits are part of the script: a tap sent before a panel has finished its change would meet
// the wrong state.
class TreasureScene : public test::GameSceneFixture {
protected:
    void SetUp() override { LoadOnTheMapAsAReturningPlayer(); }

    game::MenuTreasurePopUpController* Popup() {
        return world.engine.FindObjectOfType<game::MenuTreasurePopUpController>();
    }
    // The path is relative to the pop-up's own transform, such as "Panel/Watch/Timer". The pop-up
    // has to be open, since the result of Popup() is used directly.
    host::GameObject& InPopup(const std::string& path) {
        host::Transform* found = Popup()->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
};

TEST_F(TreasureScene, TheMapsBoxPaysABoxForAVideoAndItOpensForFiveToNineHundred) {
    host::GameObject* box = scene->Find("Canvas/MapScreen/TreasureBox", true);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->activeInHierarchy());
    auto* treasure = box->GetComponent<game::MenuTreasure>();
    // Only the minutes are compared, because the seconds depend on how long the setup has run.
    EXPECT_EQ(treasure->timerText().substr(0, 3), "59:");
    EXPECT_FALSE(treasure->TreasureNotification->activeInHierarchy());

    TapOn(*box);
    world.Run(0.4f);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->state(), game::TreasureState::WatchAd);
    EXPECT_EQ(InPopup("Panel/Watch/Timer").GetComponent<host::Text>()->text(), treasure->timerText());

    TapOn(InPopup("Panel/Watch/WatchVideo"));
    auto* video = world.engine.FindObjectOfType<game::RewardedVideoPanel>();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->playing());
    EXPECT_EQ(video->placement(), "Treasure");
    world.Run(3.2f);  // watched to its end
    EXPECT_FALSE(video->playing());
    world.Run(0.6f);
    ASSERT_EQ(Popup()->state(), game::TreasureState::Opening);

    // Read after the video has paid its box and before the tap that opens it, so the difference is
    // the prize alone.
    const int before = game::SaveGame::Instance->Money;
    TapOn(InPopup("Panel/Opening/Box"));
    const int prize = game::SaveGame::Instance->Money - before;
    EXPECT_GE(prize, 500);
    EXPECT_LE(prize, 900);
    EXPECT_EQ(InPopup("Panel/Opening/Prize").GetComponent<host::Text>()->text(), std::to_string(prize));
    // No tap is needed here: the opened box gives way to the video offer by itself within this
    // time.
    world.Run(2.7f);
    ASSERT_EQ(Popup()->state(), game::TreasureState::WatchAd);

    // A video closed early pays nothing; "no thanks" closes the pop-up.
    TapOn(InPopup("Panel/Watch/WatchVideo"));
    // One second is well short of the 3.2 s that the full video took above, so the close button
    // meets a video that is still playing.
    world.Run(1.0f);
    TapOn(*scene->Find("Canvas/RewardedVideo/Close", true));
    world.Run(0.7f);
    EXPECT_EQ(Popup()->state(), game::TreasureState::WatchAd);
    EXPECT_EQ(game::SaveGame::Instance->Money, before + prize);
    TapOn(InPopup("Panel/Watch/NoThanks"));
    world.Run(0.5f);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(TreasureScene, AVideoFromTheShopClosesItAndOpensABox) {
    host::GameObject* shopButton = scene->Find("Canvas/EndPopUp/Shop", true);
    ASSERT_NE(shopButton, nullptr);
    // Set before the shop opens, so that the count it shows can be checked against a known
    // balance.
    game::SaveGame::Instance->Money = 1234;
    TapOn(*shopButton);
    world.Run(2.0f);
    auto* shop = world.engine.FindObjectOfType<game::ShopPopUp>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CoinCount->text(), game::ShopPopUp::FormatMoney(1234));
    ASSERT_TRUE(shop->Treasure->activeInHierarchy());

    TapOn(*shop->Treasure);
    world.Run(3.2f);
    world.Run(0.5f);
    EXPECT_EQ(world.engine.FindObjectOfType<game::ShopPopUp>(), nullptr);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->state(), game::TreasureState::Opening);
}

}  // namespace

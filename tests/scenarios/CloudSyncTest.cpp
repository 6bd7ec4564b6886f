// Two computers of one player: two data folders whose cloud folder is the same (a folder a
// sync tool shares). Progress made on one is offered to the other at its next start, taken
// over there, and still there at the launch after.
#include "host/platform/TempFolder.hpp"
#include "host/ui/Text.hpp"
#include "persistence/CloudWorld.hpp"

#include <gtest/gtest.h>

namespace {

using test::CloudWorld;

TEST(CloudSync, ProgressMadeOnOneDataFolderReachesTheOtherAtItsStartUpCheck) {
    test::TempFolder shared, laptop, desktop;
    const std::int64_t t0 = CloudWorld::kNoon;

    // The laptop switches cloud saving on first: its small progress goes up.
    {
        CloudWorld w({laptop.path(), shared.path(), t0});
        w.save().Money = 50;
        w.save().SaveStats();
        w.SignIn();
        w.CloudOn(true);
        w.cloud().SetICloud(true);
        w.Settle();
        ASSERT_TRUE(std::filesystem::exists(shared / "SavesData.snapshot"));
    }
    // The desktop joins later, takes the laptop's snapshot in, then plays on: a boss and a
    // passed level, each uploading.
    {
        CloudWorld w({desktop.path(), shared.path(), t0 + 60 * CloudWorld::kMinute});
        w.SignIn();
        w.CloudOn(true);
        w.cloud().SetICloud(true);
        w.Settle();
        EXPECT_EQ(w.save().Money, 50);
        w.save().Money = 1200;
        w.save().BossCounter = 1;
        w.levels().GetDetails(1)->LevelScore = 640;
        w.guns().MagnetUpgrade = 4;
        w.cloud().SaveNow();
        w.Settle();
        EXPECT_TRUE(w.Logged("GPSSaveGame :: SaveNow called"));
    }
    // The laptop's next start: it is offered the newer progress and takes it.
    {
        CloudWorld w({laptop.path(), shared.path(), t0 + 120 * CloudWorld::kMinute});
        EXPECT_EQ(w.save().Money, 50);
        w.SignIn();
        host::Dialog* offer = w.dialog();
        ASSERT_NE(offer, nullptr) << "no offer of the desktop's progress";
        EXPECT_EQ(offer->Title->text(), "CLOUD SAVE");
        EXPECT_EQ(offer->Message->text(), "Load save data from Tuesday, December 22, 2026 1:00:00 PM?");
        w.Tap(*offer->Positive);
        EXPECT_EQ(w.save().Money, 1200);
        EXPECT_EQ(w.save().BossCounter, 1);
        EXPECT_EQ(w.levels().GetDetails(1)->LevelScore, 640);
        EXPECT_EQ(w.guns().MagnetUpgrade, 4);
    }
    // And the launch after: kept, and not offered again.
    {
        CloudWorld w({laptop.path(), shared.path(), t0 + 180 * CloudWorld::kMinute});
        EXPECT_EQ(w.save().Money, 1200);
        EXPECT_EQ(w.levels().GetDetails(1)->LevelScore, 640);
        EXPECT_EQ(w.guns().MagnetUpgrade, 4);
        w.SignIn();
        w.Settle(20);
        EXPECT_EQ(w.dialog(), nullptr);
    }
}

}  // namespace

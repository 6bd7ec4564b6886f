#include "host/ui/Popup.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

namespace {

class PopupTest : public ::testing::Test {
protected:
    PopupTest() : world(540, 960), canvas(world.MakeCanvas()) {
        host::RectTransform& rt = world.MakeBox("Shop", canvas, {0, 0}, {800, 800});
        popup = &rt.gameObject().AddComponent<host::Popup>();
        rt.gameObject().SetActive(false);  // a fresh copy of a template, not shown yet
    }
    float scale() const { return popup->transform().localScale().x; }

    test::UiWorld world;
    host::Canvas& canvas;
    host::Popup* popup = nullptr;
    const glm::vec2 centre{270, 480};
};

TEST_F(PopupTest, OpensFromZeroOverAQuarterSecondEvenWhilePaused) {
    world.engine.time().SetTimeScale(0);
    popup->Open();
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());
    EXPECT_EQ(scale(), 0);
    EXPECT_EQ(world.events().Raycast(centre), nullptr);  // no hit area at scale 0

    world.Step(8);  // just past half the time: eased, so more than half grown
    EXPECT_GT(scale(), 0.6f);
    EXPECT_LT(scale(), 1.0f);
    world.Step(7);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(world.events().Raycast(centre), &popup->gameObject());
}

TEST_F(PopupTest, CloseShrinksAndThenDestroys) {
    popup->Open();
    world.Run(0.3f);
    host::Ref<host::GameObject> object(popup->gameObject());
    popup->Close();
    popup->Close();  // a second close changes nothing
    world.Step(8);
    ASSERT_TRUE(object);
    EXPECT_GT(scale(), 0.4f);  // eased in: slow first
    EXPECT_LT(scale(), 1.0f);
    world.Step(7);
    EXPECT_FALSE(object);
}

TEST_F(PopupTest, ClosingAHiddenPopupDestroysItAtOnce) {
    host::Ref<host::GameObject> object(popup->gameObject());
    world.Step();
    popup->Close();
    world.Step();
    EXPECT_FALSE(object);
}

TEST_F(PopupTest, ReopeningWhileClosingKeepsIt) {
    popup->Open();
    world.Run(0.3f);
    host::Ref<host::GameObject> object(popup->gameObject());
    popup->Close();
    world.Step(5);
    popup->Open();
    world.Run(0.5f);
    ASSERT_TRUE(object);
    EXPECT_EQ(scale(), 1.0f);
}

}  // namespace

namespace {

// With a panel, the veil (the pop-up's own full-screen object) covers the screen from the
// first frame and only the panel grows.
TEST(PopupPanel, TheVeilCoversTheScreenAtOnceAndOnlyThePanelGrows) {
    test::UiWorld world(540, 960);
    host::Canvas& canvas = world.MakeCanvas();
    host::RectTransform& veil = world.MakeRect("Veil", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    host::RectTransform& panel = world.MakeBox("Panel", veil, {0, 0}, {600, 600});
    auto& popup = veil.gameObject().AddComponent<host::Popup>();
    popup.Panel = &panel;
    veil.gameObject().SetActive(false);
    veil.transform().SetLocalScale(glm::vec3(0));  // as the run controller spawns its pop-ups

    popup.Open();
    world.Step();
    EXPECT_EQ(veil.transform().localScale(), glm::vec3(1));
    EXPECT_EQ(world.events().Raycast({5, 5}), &veil.gameObject());  // a corner of the screen
    for (int frame = 0; frame < 13; ++frame) {
        EXPECT_EQ(veil.transform().localScale(), glm::vec3(1)) << frame;
        EXPECT_LT(panel.transform().localScale().x, 1.0f) << frame;
        world.Step();
    }
    world.Step(2);
    EXPECT_EQ(panel.transform().localScale(), glm::vec3(1));

    host::Ref<host::GameObject> object(veil.gameObject());
    popup.Close();
    world.Step(8);
    EXPECT_EQ(veil.transform().localScale(), glm::vec3(1));
    EXPECT_LT(panel.transform().localScale().x, 1.0f);
    world.Step(8);
    EXPECT_FALSE(object);
}

}  // namespace

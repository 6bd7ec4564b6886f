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

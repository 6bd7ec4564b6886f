/*
 * Checks the upgrade screen's tab strip by building it in code and driving it two ways: through
 * direct EnableTab calls and through simulated drags across the icons. The fixture wires three
 * icons to one strip, and each test reads the outcome back from sprites, colours, marks or the
 * selected tab. The strip object is created dormant and woken only once its lists are filled,
 * because waking it already selects tab 0. Gun 2 is locked before that, so its lock shows from the
 * start.
 */
#include "aircraft/GunDragSelector.hpp"
#include "aircraft/GunsWorld.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Image.hpp"
#include "screens/UpgradeUi.hpp"

#include <gtest/gtest.h>

namespace {

// Takes the drags that start on the gun icons, as the upgrade screen's scroll view does.
class DragCatcher : public host::Behaviour {
public:
    void OnBeginDrag(const host::PointerEvent&) override {}
    void OnDrag(const host::PointerEvent&) override {}
    void OnEndDrag(const host::PointerEvent&) override {}
};

// A strip of three gun tabs, 200 px apart along the canvas's width; gun 2 is locked.
struct UpgradeUiTest : ::testing::Test {
    test::GunsWorld w;
    game::UpgradeUi* strip = nullptr;
    host::AudioSource* click = nullptr;
    // Works out to x = 340, 540 and 740 for guns 0, 1 and 2, all at y = 960. SetUp subtracts (540,
    // 960) to get offsets of -200, 0 and 200 within the panel.
    glm::vec2 IconCentre(int i) const { return {540 + (i - 1) * 200.0f, 960}; }

    void SetUp() override {
        w.Build();
        w.guns->GetGunById(2)->IsLocked = true;
        host::Canvas& canvas = w.MakeCanvas("UpgradeCanvas", 0.5f, 5);
        host::RectTransform& panel = w.MakeBox("Strip", canvas, {0, 0}, {1000, 300});
        panel.gameObject().AddComponent<DragCatcher>();

        host::GameObject& stripGo = w.scene.CreateDormant("Tabs", &panel.transform());
        strip = &stripGo.AddComponent<game::UpgradeUi>();
        click = &stripGo.AddComponent<host::AudioSource>();
        click->Clip = "button";
        click->PlayOnAwake = false;
        strip->SelectedIcon = &w.Create("Selected", &panel.transform()).AddComponent<host::Image>();
        for (int i = 0; i < 3; ++i) {
            host::RectTransform& icon = w.MakeBox("Gun" + std::to_string(i), panel, IconCentre(i) - glm::vec2(540, 960),
                                                  {150, 150}, false);
            strip->TabImages.push_back(&icon.gameObject().AddComponent<host::Image>());
            // The strip takes one list for sprites and one for tints. Here both hold the same
            // image, so a tab's lock sprite and its colour land on one object.
            strip->ButtonImg.push_back(strip->TabImages.back());
            strip->Tabs.push_back(&icon.gameObject().AddComponent<host::Button>());
            strip->Selections.push_back(&w.Create("Mark" + std::to_string(i), &icon.transform()));
            auto& selector = icon.gameObject().AddComponent<game::GunDragSelector>();
            selector.GunUi = strip;
            selector.GunID = i;
        }
        w.scene.Awaken(stripGo);  // selects tab 0 on creation, silently
    }
};

TEST_F(UpgradeUiTest, SelectingATabRecoloursTheStripAndLocksShowTheLock) {
    EXPECT_EQ(strip->selectedTab(), 0);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_EQ(w.area->SelectedGun(), nullptr);  // shown as selected, not armed
    EXPECT_EQ(strip->SelectedIcon->Sprite, "gun_sweep");
    EXPECT_EQ(strip->TabImages[2]->Sprite, "lock");
    EXPECT_FALSE(strip->Tabs[0]->Interactable);  // the selected tab
    EXPECT_TRUE(strip->Tabs[1]->Interactable);
    EXPECT_FALSE(strip->Tabs[2]->Interactable);  // locked
    EXPECT_EQ(strip->ButtonImg[0]->color, strip->SelectedColor);
    EXPECT_EQ(strip->ButtonImg[1]->color, strip->NormalColor);
    EXPECT_TRUE(strip->Selections[0]->activeSelf());
    EXPECT_FALSE(strip->Selections[1]->activeSelf());

    strip->EnableTab(0);  // already selected: no sound, nothing changes
    EXPECT_FALSE(click->isPlaying());
    strip->EnableTab(1);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_EQ(strip->SelectedIcon->Sprite, "gun_missile");
    EXPECT_TRUE(strip->Selections[1]->activeSelf());
    // Unlike the silent first selection, EnableTab also arms the gun, so the area now holds gun 1
    // where it held null before.
    EXPECT_EQ(w.area->SelectedGun(), w.guns->GetGunById(1));
}

TEST_F(UpgradeUiTest, DraggingAcrossTheIconsSelectsUnlockedGunsOnly) {
    w.DragTo(IconCentre(0), IconCentre(1), 4);
    EXPECT_EQ(strip->selectedTab(), 1);
    w.DragTo(IconCentre(1), IconCentre(2), 4);  // over the locked gun: stays on 1
    EXPECT_EQ(strip->selectedTab(), 1);
}

}  // namespace

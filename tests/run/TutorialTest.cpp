// The free-shield tutorial on the hangar panel.
#include "host/data/Content.hpp"
#include "host/data/Spawn.hpp"
#include "host/ui/Button.hpp"
#include "run/RunWorld.hpp"
#include "run/TutorialController.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The run's scene with the tutorial on the hangar panel.
struct TutorialWorld {
    // Stores the player's figures, builds the run's scene and puts the tutorial on the panel.
    void Build(int firstScore, int secondScore, int shieldsLevel) {
        // The store is filled before world.Build(), so the scene comes up with these figures
        // already saved.
        world.connected.store.values["Savedata_0"] = std::string(R"({"CONS":1})");
        // A score of zero is not written at all: those cases test a missing key, not a stored 0.
        if (firstScore > 0) world.connected.store.values["LD_r0"] = std::int32_t{firstScore};
        if (secondScore > 0) world.connected.store.values["LD_r1"] = std::int32_t{secondScore};
        world.connected.store.values["IteU"] = std::int32_t{shieldsLevel};
        world.Build();
        // The object stays dormant until its four part pointers are set; Awaken at the end then
        // starts a tutorial that already has them.
        host::GameObject& go = world.scene.CreateDormant("Tutorial", &world.ui->EndPopUp->transform());
        tutorial = &go.AddComponent<game::TutorialController>();
        // This order fixes the indices that Shown takes: 0 Fill, 1 Mask, 2 UpgradeInfo, 3
        // UpgradedInfo.
        for (const char* name : {"Fill", "Mask", "UpgradeInfo", "UpgradedInfo"}) {
            host::GameObject& part = world.scene.CreateDormant(name, &go.transform());
            parts.push_back(&part);
        }
        tutorial->FillImage = parts[0];
        tutorial->MaskObject = parts[1];
        tutorial->UpgradeInfo = parts[2];
        tutorial->UpgradedInfo = parts[3];
        world.scene.Awaken(go);
    }
    void OpenPanel() {
        // One step after activation gives the tutorial a frame in which to notice the open panel.
        world.ui->EndPopUp->SetActive(true);
        world.Step();
    }
    // Reads the part's own switch and ignores its parents, so true does not mean that the panel is
    // open.
    bool Shown(int part) const { return parts[static_cast<std::size_t>(part)]->activeSelf(); }

    test::RunWorld world;
    game::TutorialController* tutorial = nullptr;
    std::vector<host::GameObject*> parts;
};

TEST(TutorialTest, RunsOnlyForAFirstLevelScoreWithoutASecondAndOneShield) {
    struct Case {
        int first, second, shields;
        bool runs;
    };
    // The last three cases each change one figure of the first: no first score, a second score of
    // 20, two shields.
    for (Case c : {Case{50, 0, 1, true}, Case{0, 0, 1, false}, Case{50, 20, 1, false}, Case{50, 0, 2, false}}) {
        TutorialWorld fresh;
        fresh.Build(c.first, c.second, c.shields);
        fresh.OpenPanel();
        // The prompt appears between 1.1 and 1.3 s after opening, so a shorter run would let the
        // negative cases pass without proving anything.
        fresh.world.Run(1.3f);
        const std::string label = "first " + std::to_string(c.first) + ", second " + std::to_string(c.second) +
                                  ", shields " + std::to_string(c.shields);
        EXPECT_EQ(fresh.Shown(2), c.runs) << label;
        EXPECT_EQ(fresh.world.save->TutoActive, c.runs) << label;
    }
}

TEST(TutorialTest, PromptThenFreeShieldThenConfirmation) {
    TutorialWorld t;
    t.Build(50, 0, 1);
    test::RunWorld& world = t.world;
    game::TutorialController* tutorial = t.tutorial;
    auto Shown = [&t](int part) { return t.Shown(part); };
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Shown(i));  // hidden on creation
    t.OpenPanel();
    EXPECT_EQ(tutorial->state(), 1);
    world.Run(1.1f);
    EXPECT_FALSE(Shown(2));
    world.Run(0.2f);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(tutorial->state(), 0);  // waiting for the button
    world.Run(5.0f);
    EXPECT_TRUE(Shown(2));  // it waits as long as it takes

    // The count so far is kept because only the one extra build caused by the upgrade matters
    // here.
    const int setups = world.end->buttonSetups();
    tutorial->TutorialUpgrade();
    EXPECT_EQ(world.guns->ItemsUpgrade, 2);
    EXPECT_EQ(world.end->buttonSetups(), setups + 1);
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(0));
    // The confirmation replaces the prompt within 0.45 s, then leaves with the fill within another
    // 3.05 s.
    world.Run(0.45f);
    EXPECT_TRUE(Shown(3));
    EXPECT_EQ(tutorial->state(), 3);
    world.Run(3.05f);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(3));
    EXPECT_FALSE(world.save->TutoActive);
    EXPECT_EQ(tutorial->state(), 0);

    // The panel opening again finds two shields: no tutorial.
    world.ui->EndPopUp->SetActive(false);
    t.OpenPanel();
    EXPECT_EQ(tutorial->state(), 0);
}

TEST(TutorialTest, TheOverlayTemplateOnTheHangarPanel) {
    test::RunWorld world;
    world.connected.store.values["Savedata_0"] = std::string(R"({"CONS":1})");
    world.connected.store.values["LD_r0"] = std::int32_t{50};
    world.Build();
    // Spawn finds the template by name in the content, so the directory has to be set first.
    world.engine.Get<host::Content>().SetDirectory(host::Content::DefaultDirectory());
    host::GameObject* overlay = host::Spawn(host::TemplateRef{"TutorialOverlay"}, world.ui->EndPopUp->transform());
    ASSERT_NE(overlay, nullptr);
    auto part = [overlay](const char* name) { return &overlay->transform().Find(name)->gameObject(); };
    host::GameObject* prompt = part("UpgradeInfo");
    world.ui->EndPopUp->SetActive(true);
    world.Run(1.3f);
    ASSERT_TRUE(prompt->activeInHierarchy());
    // Goes through the template's own button wiring, which the test above skips by calling
    // TutorialUpgrade directly.
    part("Mask")->GetComponent<host::Button>()->Press();
    EXPECT_EQ(world.guns->ItemsUpgrade, 2);
    world.Run(0.5f);
    EXPECT_TRUE(part("UpgradedInfo")->activeInHierarchy());
}

}  // namespace

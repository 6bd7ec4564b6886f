// The aircraft in the real game scene (content/scenes/game.json): the plane at its start pose
// when the first level starts, steering and banking from a drag, the camera following, the
// ready button of an armed gun, and the fly-off when the level is completed.
#include "aircraft/ControlArea.hpp"
#include "aircraft/Follow.hpp"
#include "aircraft/GunController.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"
#include "run/UIController.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::ControlArea;
using game::PlayerRoot;

class AircraftScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
        ASSERT_NE(scene, nullptr);
        world.Step();
        ASSERT_NE(PlayerRoot::Instance, nullptr);
        ASSERT_NE(game::Follow::Instance, nullptr);
        TapOn("Canvas/PrivacyPolicyScreen/Panel/Accept");
        world.Run(0.3f);
        TapOn("Canvas/StartScreen");  // a new player goes straight into the first level
        world.Run(0.8f);
        ASSERT_FALSE(game::UIController::Instance->Paused());
    }

    glm::vec2 CentreOf(const std::string& path) {
        host::GameObject* go = scene->Find(path, true);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return glm::vec2(0);
        auto corners = go->GetComponent<host::RectTransform>()->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    void TapOn(const std::string& path) { world.Tap(CentreOf(path)); }

    host::Transform& ship() { return *PlayerRoot::Instance->Ship; }

    test::UiWorld world{540, 960};
    host::Scene* scene = nullptr;
};

TEST_F(AircraftScene, ThePlaneStartsAtItsPoseSteersBanksAndIsFollowed) {
    PlayerRoot& root = *PlayerRoot::Instance;
    ASSERT_TRUE(ship().gameObject().activeInHierarchy());
    EXPECT_EQ(ship().localPosition(), root.resetPosition());
    const glm::vec3 start = ship().position();
    const host::Transform& rig = game::Follow::Instance->transform();
    const float rigStart = rig.position().z;

    // A slow drag to the right high up the screen, clear of the plane: it banks while the
    // finger moves, and levels out once the finger is held still.
    world.DragTo({100, 800}, {400, 800}, 60);
    EXPECT_TRUE(root.rightPressed);
    EXPECT_LT(ship().up().z, -0.4f);  // banked to the right
    world.Run(1.5f);
    EXPECT_FALSE(root.rightPressed);
    EXPECT_LT(ship().position().z, start.z - 1);
    EXPECT_GE(ship().position().z, -ControlArea::LateralLimit(start.x));
    EXPECT_NEAR(ship().position().x, start.x, 1e-3f);
    EXPECT_LT(rig.position().z, rigStart - 0.5f);
    world.Up({400, 800});
    world.Run(3);
    EXPECT_FALSE(root.rightPressed);
    EXPECT_GT(ship().up().y, 0.99f);  // level again
}

TEST_F(AircraftScene, TheReadyButtonOfAnArmedGunAsksTheShooterToFire) {
    ControlArea& control = *game::UIController::Instance->ControlArea;
    control.SetupGunButtons(2);
    ASSERT_TRUE(scene->Find("Canvas/IngameLayout/ControlArea/ReadyIcon")->activeInHierarchy());
    ASSERT_NE(control.SelectedGun(), nullptr);
    EXPECT_EQ(control.SelectedGun()->Type, game::GunType::Explosion);
    EXPECT_EQ(control.ReadyIcon->Sprite, "gun_explosion");
    EXPECT_EQ(control.ReadyText->text(), "SPREAD SHOT");
    world.Run(0.5f);
    TapOn("Canvas/IngameLayout/ControlArea/ReadyIcon");
    // Either the request waits for the shooter's next frame, or the shooter has already fired
    // it and disarmed the control area.
    EXPECT_TRUE(control.CurrentGun == 2 || control.selected() == ControlArea::kNoGun);
}

TEST_F(AircraftScene, ThePlaneFliesOffWhenTheLevelIsCompleted) {
    const glm::vec3 start = ship().position();
    game::UIController::Instance->LevelCompleted();
    PlayerRoot& root = *PlayerRoot::Instance;
    ASSERT_TRUE(root.IsCompleted);
    world.Run(1);
    EXPECT_GT(ship().position().y, start.y + 1);  // climbing towards the camera
    EXPECT_LT(glm::distance(ship().position(), root.goalTarget()), glm::distance(start, root.goalTarget()));
}

}  // namespace

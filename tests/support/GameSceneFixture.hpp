#pragma once
// A fixture for tests on the shipped game scene: loads it in a 1080x1920 test world and finds,
// checks and taps its objects by path.
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/RectTransform.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace test {

class GameSceneFixture : public ::testing::Test {
protected:
    // Loads the game scene and runs its first frame.
    void LoadGameScene() {
        scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
        ASSERT_NE(scene, nullptr);
        world.Step();
    }

    // A returning player (consent given, the tutorial played) taps the start screen and lands on the map.
    void LoadOnTheMapAsAReturningPlayer() {
        host::KeyValueStore& store = world.engine.Get<host::Platform>().store();
        store.Save("Savedata_0", R"({"CONS":1})");
        store.Save("LD_r0", std::int32_t{50});
        LoadGameScene();
        world.Tap({540, 960});  // the start screen
        world.Run(0.8f);
    }

    host::GameObject& Object(const std::string& path) {
        host::GameObject* go = scene->Find(path, true);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }

    // The centre of an interface element, in screen pixels.
    static glm::vec2 Centre(host::GameObject& go) {
        auto corners = go.GetComponent<host::RectTransform>()->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    glm::vec2 Centre(const std::string& path) { return Centre(Object(path)); }

    // A tap at the centre of an interface element that must be shown.
    void TapOn(host::GameObject& go) {
        ASSERT_TRUE(go.activeInHierarchy()) << go.name() << " is not shown";
        world.Tap(Centre(go));
    }
    void TapOn(const std::string& path) { TapOn(Object(path)); }

    // A key pressed for one frame and released the next.
    void PressKey(const char* key) {
        world.input().PushKey(key, true);
        world.Step();
        world.input().PushKey(key, false);
        world.Step();
    }

    UiWorld world;
    host::Scene* scene = nullptr;
};

}  // namespace test

/*
 * Tests loading a scene in the background, spread over frames. A load is started on the loader,
 * each Engine::Step moves it on, and the returned operation shows its progress, its end and the
 * resulting scene. The captured log tells when the probes in the scene woke up.
 */
#include "Probes.hpp"

#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SceneLoader, AsyncLoadGrowsOverFramesAndWakesAtTheEnd) {
    host::Engine engine;
    engine.log().Capture();
    engine.Get<host::Content>().SetDirectory(probes::Fixture("good"));
    host::SceneLoader& loader = engine.Get<host::SceneLoader>();
    // With one root per frame the number of steps can be worked out exactly.
    loader.SetObjectsPerFrame(1);
    auto op = loader.LoadSceneAsync(2);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(op->progress, 0.0f);

    std::vector<float> seen;
    // The limit of 20 frames turns a load that does not finish into a failed assertion below
    // instead of an endless loop.
    for (int frame = 0; frame < 20 && !op->isDone; ++frame) {
        engine.Step(1.0f / 60);
        seen.push_back(op->progress);
        if (!op->isDone) {
            EXPECT_FALSE(engine.log().Contains("Awake")) << "frame " << frame;
        }
    }
    ASSERT_TRUE(op->isDone);
    // One frame to read the file, then one root per frame.
    EXPECT_EQ(seen.size(), 5u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 1.0f);

    ASSERT_NE(op->scene, nullptr);
    EXPECT_EQ(op->scene, engine.FindScene(2));
    EXPECT_EQ(op->scene->name(), "async");
    EXPECT_EQ(op->scene->roots().size(), 4u);
    // Awake for the whole scene before any OnEnable, and references across roots resolved.
    EXPECT_EQ(engine.log().Lines(), (std::vector<std::string>{"Awake A", "Awake B", "Awake C", "Awake D",
                                                              "OnEnable A", "OnEnable B", "OnEnable C",
                                                              "OnEnable D"}));
    // A is created three frames before D, so its reference can only be resolved once the later
    // roots exist.
    EXPECT_EQ(op->scene->Find("A")->GetComponent<probes::DataProbe>()->Peer,
              op->scene->Find("D")->GetComponent<probes::DataProbe>());

    loader.UnloadScene(2);
    EXPECT_EQ(engine.FindScene(2), nullptr);
}

TEST(SceneLoader, UnloadingDuringALoadEndsIt) {
    host::Engine engine;
    engine.log().Capture();
    engine.Get<host::Content>().SetDirectory(probes::Fixture("good"));
    host::SceneLoader& loader = engine.Get<host::SceneLoader>();
    loader.SetObjectsPerFrame(1);
    auto op = loader.LoadSceneAsync(2);
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    // The first step reads the file and the second creates one root, so the scene can be found
    // although the load is still under way.
    ASSERT_NE(engine.FindScene(2), nullptr);
    loader.UnloadScene(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->scene, nullptr);
    EXPECT_EQ(engine.FindScene(2), nullptr);
    // One more step gives a load that was wrongly kept alive the chance to go on and wake its
    // objects.
    engine.Step(1.0f / 60);
    EXPECT_FALSE(engine.log().Contains("Awake"));
}

}  // namespace

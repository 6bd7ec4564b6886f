/*
 * Checks that each kind of field a component can declare is read from a scene file, and that
 * copying the live object gives the same values again. The scene is loaded through the engine, and
 * one shared set of expectations runs first on the loaded probe and then on its copy. The captured
 * log shows that neither step complained and which objects woke or were enabled.
 */
#include "Probes.hpp"

#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/data/Spawn.hpp"
#include "host/math/Math.hpp"

#include <gtest/gtest.h>

namespace {

using probes::DataProbe;

// A quaternion and its negation describe the same rotation, so the absolute dot product is
// compared with 1 instead of the four components.
void ExpectQuat(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// The values good/scenes/fields.json gives the probe; its references point at Canvas/Score.
void ExpectFields(const DataProbe& p, host::GameObject& score) {
    EXPECT_TRUE(p.Flag);
    EXPECT_EQ(p.Count, -7);
    // Too large for 32 bits, so a reader that went through an int would fail here.
    EXPECT_EQ(p.Big, 9000000000LL);
    EXPECT_EQ(p.Speed, 2.5f);
    EXPECT_EQ(p.Precise, 0.125);
    EXPECT_EQ(p.Label, "hello");
    EXPECT_EQ(p.Size, glm::vec2(1, 2));
    EXPECT_EQ(p.Offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(p.Bounds, glm::vec4(1, 2, 3, 4));
    ExpectQuat(p.Turn, host::math::Euler(0, 0, 90));
    // The glm constructor takes w first, so this is z = 1, a half turn about the z axis.
    ExpectQuat(p.Spin, glm::quat(0, 0, 0, 1));
    // Colour channels given as bytes are divided by 255, so 128 becomes about 0.502 and not
    // exactly a half.
    EXPECT_EQ(p.Tint, host::Color(1, 128 / 255.0f, 0, 64 / 255.0f));
    EXPECT_EQ(p.Shade, host::Color(0.25f, 0.5f, 1, 1));
    EXPECT_EQ(p.ModeByName, probes::Mode::Fast);
    EXPECT_EQ(p.ModeByNumber, probes::Mode::Fast);
    EXPECT_EQ(p.Numbers, (std::vector<int>{3, 1, 2}));
    // Guards the element accesses below. A failure leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(p.Items.size(), 2u);
    EXPECT_EQ(p.Items[0].Count, 1);
    EXPECT_EQ(p.Items[0].Label, "a");
    EXPECT_EQ(p.Items[1].Count, 2);
    EXPECT_EQ(p.Items[1].Label, "");
    EXPECT_EQ(p.Nested.Count, 0);
    EXPECT_EQ(p.Nested.Label, "inner");
    EXPECT_EQ(p.Sound, "Boom");
    EXPECT_EQ(p.Popup.name, "Popup");

    // References must resolve to the very objects in the scene, so addresses are compared. For the
    // copy too they are expected to lead to the original Score and its parent, as those lie
    // outside the copied object.
    EXPECT_EQ(p.Target, &score);
    EXPECT_EQ(p.Anchor.get(), score.transform().parent());
    EXPECT_EQ(p.Peer, score.GetComponent<DataProbe>());
}

// good/scenes/fields.json sets every kind of field on one probe.
TEST(JsonFieldReader, EveryFieldKindReadsFromJsonAndSurvivesACopy) {
    host::Engine engine;
    engine.log().Capture();
    engine.Get<host::Content>().SetDirectory(probes::Fixture("good"));
    host::Scene* scene = engine.Get<host::SceneLoader>().LoadScene(0);
    ASSERT_NE(scene, nullptr);
    // Load errors name their file, so no line may mention fields.json; the line itself is printed
    // if one does.
    for (const std::string& line : engine.log().Lines()) EXPECT_EQ(line.find("fields.json"), std::string::npos) << line;

    host::GameObject* go = scene->Find("Probe");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), "ENEMY");
    EXPECT_EQ(go->layer(), 8);
    EXPECT_EQ(go->transform().localPosition(), glm::vec3(1, 2, 3));
    ExpectQuat(go->transform().localRotation(), host::math::Euler(0, 90, 0));
    EXPECT_EQ(go->transform().localScale(), glm::vec3(2));

    // The true is needed because Canvas is hidden, and a plain lookup would return null.
    host::GameObject* score = scene->Find("Canvas/Score", true);
    ASSERT_NE(score, nullptr);
    ExpectFields(*go->GetComponent<DataProbe>(), *score);

    // A copy of the live object reads back what the writer wrote: the same values again.
    host::GameObject& copy = host::Spawn(*go, nullptr);
    ExpectFields(*copy.GetComponent<DataProbe>(), *score);
    EXPECT_EQ(copy.tag(), "ENEMY");
    EXPECT_EQ(copy.layer(), 8);
    // Copying must not have logged a problem of its own either.
    EXPECT_FALSE(engine.log().Contains("copy of"));

    // References reach hidden objects too.
    EXPECT_EQ(score->GetComponent<DataProbe>()->Target, nullptr);
    EXPECT_EQ(score->GetComponent<DataProbe>()->Label, "score");
    EXPECT_FALSE(scene->Find("Canvas", true)->activeSelf());

    // The hidden Score woke but was not enabled.
    EXPECT_TRUE(engine.log().Contains("Awake Score"));
    EXPECT_FALSE(engine.log().Contains("OnEnable Score"));
    EXPECT_TRUE(engine.log().Contains("OnEnable Probe"));
}

}  // namespace

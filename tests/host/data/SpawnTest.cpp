/*
 * Tests making copies of templates and of live objects. The fixture creates an engine, an empty
 * scene and a parent object, then points the content at the "good" directory; the tests spawn from
 * there and inspect the resulting objects. They check that copies share no state, that references
 * are moved to the matching object of the copy, and that the lifecycle calls come in the right
 * order.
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

class SpawnTest : public ::testing::Test {
protected:
    SpawnTest() : scene(engine.CreateScene("Test")), parent(scene.CreateObject("Parent")) {
        engine.log().Capture();
        engine.Get<host::Content>().SetDirectory(probes::Fixture("good"));
    }
    // Finds the probe on a descendant by its path from the root. The path must exist and its
    // object must carry a DataProbe, since both results are dereferenced at once.
    static DataProbe& ProbeAt(host::GameObject& root, const char* path) {
        return *root.transform().Find(path)->gameObject().GetComponent<DataProbe>();
    }

    // Members are initialised in the order they are declared, not in that of the constructor's
    // list. The engine must stay first, then the scene it creates, then the parent created in that
    // scene.
    host::Engine engine;
    host::Scene& scene;
    host::GameObject& parent;
    host::TemplateRef popup{"Popup"};
};

TEST_F(SpawnTest, CopiesAreIndependent) {
    host::GameObject* a = host::Spawn(popup, parent.transform());
    host::GameObject* b = host::Spawn(popup, parent.transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Popup");
    EXPECT_EQ(a->transform().parent(), &parent.transform());
    EXPECT_EQ(parent.transform().childCount(), 2);

    // From here on only the first copy is changed. The second copy, made before, shows that copies
    // do not share data; the third, made afterwards, shows that the template itself was not
    // changed.
    DataProbe& rootA = *a->GetComponent<DataProbe>();
    rootA.Count = 99;
    rootA.Items.push_back({});
    ProbeAt(*a, "Panel/Label").Label = "changed";
    a->transform().Find("Panel")->SetLocalPosition({5, 5, 5});
    a->transform().SetLocalScale({3, 3, 3});

    host::GameObject* c = host::Spawn(popup, parent.transform());
    for (host::GameObject* other : {b, c}) {
        EXPECT_EQ(other->GetComponent<DataProbe>()->Count, 1);
        EXPECT_TRUE(other->GetComponent<DataProbe>()->Items.empty());
        EXPECT_EQ(ProbeAt(*other, "Panel/Label").Label, "title");
        EXPECT_EQ(other->transform().Find("Panel")->localPosition(), glm::vec3(0, 1, 0));
        EXPECT_EQ(other->transform().localScale(), glm::vec3(0.5f));
    }
}

TEST_F(SpawnTest, ReferencesPointIntoTheirOwnCopy) {
    host::GameObject* a = host::Spawn(popup, parent.transform());
    host::GameObject* b = host::Spawn(popup, scene);
    for (host::GameObject* copy : {a, b}) {
        const DataProbe& root = *copy->GetComponent<DataProbe>();
        EXPECT_EQ(root.Target, &copy->transform().Find("Panel/Label")->gameObject());
        EXPECT_EQ(root.Anchor.get(), &copy->transform());
    }
    // A template inside a template: each level resolves against its own copy.
    host::GameObject* badge = host::Spawn(host::TemplateRef{"Badge"}, scene);
    ASSERT_NE(badge, nullptr);
    host::GameObject& inner = badge->transform().Find("Inner")->gameObject();
    host::GameObject& label = inner.transform().Find("Panel/Label")->gameObject();
    // The outer reference reaches through "Inner" into the nested copy and ends at the same label
    // that the inner root finds by its own shorter path.
    EXPECT_EQ(badge->GetComponent<DataProbe>()->Target, &label);
    EXPECT_EQ(inner.GetComponent<DataProbe>()->Target, &label);
    EXPECT_EQ(inner.GetComponent<DataProbe>()->Anchor.get(), &inner.transform());
}

TEST_F(SpawnTest, AwakeForAllBeforeOnEnableAndHiddenChildrenStayDisabled) {
    host::GameObject* copy = host::Spawn(popup, parent.transform());
    ASSERT_NE(copy, nullptr);
    // The hidden object is inactive, so it gets its Awake with the others but no OnEnable.
    EXPECT_EQ(engine.log().Lines(), (std::vector<std::string>{"Awake Popup", "Awake Label", "Awake Hidden",
                                                              "OnEnable Popup", "OnEnable Label"}));
    EXPECT_FALSE(ProbeAt(*copy, "Hidden").isActiveAndEnabled());
    EXPECT_FALSE(copy->dormant());
}

TEST_F(SpawnTest, SceneInstancesTakeOverrides) {
    host::Scene* loaded = engine.Get<host::SceneLoader>().LoadScene(1);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->roots().size(), 3u);
    host::GameObject& custom = loaded->roots()[0]->gameObject();
    host::GameObject& plain = loaded->roots()[1]->gameObject();
    EXPECT_EQ(custom.name(), "Custom");
    EXPECT_EQ(plain.name(), "Popup");
    EXPECT_EQ(custom.transform().localPosition(), glm::vec3(4, 0, 0));
    // The instance sets its own position but no scale, so the template's 0.5 remains.
    EXPECT_EQ(custom.transform().localScale(), glm::vec3(0.5f));

    const DataProbe& overridden = *custom.GetComponent<DataProbe>();
    EXPECT_EQ(overridden.Count, 7);
    EXPECT_EQ(overridden.Target, loaded->Find("Plain"));             // a scene path, from the scene file
    EXPECT_EQ(overridden.Anchor.get(), &custom.transform());         // the template's own reference
    ASSERT_NE(custom.GetComponent<probes::Marker>(), nullptr);       // added by the instance
    EXPECT_EQ(custom.GetComponent<probes::Marker>()->Id, 3);
    EXPECT_EQ(custom.components().size(), 3u);                       // Transform, DataProbe, Marker

    // A quaternion and its negative describe the same rotation, so the dot product of equal
    // rotations is either 1 or -1. The absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(plain.transform().localRotation(), host::math::Euler(0, 0, 90))), 1.0f, 1e-5f);
    EXPECT_EQ(plain.transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(plain.GetComponent<DataProbe>()->Count, 1);
    EXPECT_EQ(plain.GetComponent<DataProbe>()->Target, &plain.transform().Find("Panel/Label")->gameObject());
}

TEST_F(SpawnTest, CopyOfALiveObjectTakesItsCurrentFields) {
    host::GameObject& outside = scene.CreateObject("Outside");
    DataProbe& outsideProbe = outside.AddComponent<DataProbe>();
    host::GameObject* a = host::Spawn(popup, parent.transform());
    DataProbe& rootA = *a->GetComponent<DataProbe>();
    rootA.Count = 42;
    rootA.Items.push_back({3, "x"});
    // This reference leads out of the copied tree, unlike Target and Anchor, which point to
    // objects within it.
    rootA.Peer = &outsideProbe;
    ProbeAt(*a, "Panel/Label").Label = "changed";
    ProbeAt(*a, "Panel/Label").SetEnabled(false);
    a->transform().SetLocalPosition({7, 0, 0});
    // Drops the lines of the objects created above, so that the comparison below sees only the
    // calls made for the new copy.
    engine.log().Clear();

    host::GameObject& b = host::Spawn(*a, &parent.transform());
    EXPECT_NE(&b, a);
    EXPECT_EQ(b.name(), "Popup");
    EXPECT_EQ(b.transform().localPosition(), glm::vec3(7, 0, 0));
    const DataProbe& rootB = *b.GetComponent<DataProbe>();
    EXPECT_EQ(rootB.Count, 42);
    ASSERT_EQ(rootB.Items.size(), 1u);
    EXPECT_EQ(rootB.Items[0].Label, "x");
    EXPECT_EQ(rootB.Target, &b.transform().Find("Panel/Label")->gameObject());  // inside: the copy's part
    EXPECT_EQ(rootB.Anchor.get(), &b.transform());
    EXPECT_EQ(rootB.Peer, &outsideProbe);                                        // outside: kept
    EXPECT_EQ(ProbeAt(b, "Panel/Label").Label, "changed");
    EXPECT_FALSE(ProbeAt(b, "Panel/Label").enabled());
    EXPECT_FALSE(b.transform().Find("Hidden")->gameObject().activeSelf());
    // "OnEnable Label" is absent here, unlike in a copy of the template, because the disabled
    // state of that probe was copied too. "Hidden" is missing for another reason: its object is
    // inactive.
    EXPECT_EQ(engine.log().Lines(),
              (std::vector<std::string>{"Awake Popup", "Awake Label", "Awake Hidden", "OnEnable Popup"}));

    // Changes the copy this time, to show that the original does not follow it either.
    b.GetComponent<DataProbe>()->Count = 5;
    EXPECT_EQ(rootA.Count, 42);

    // A copy made under its own original copies the original as it was.
    host::GameObject& inside = host::Spawn(*a, &a->transform());
    // The original had two children, "Panel" and "Hidden", and the new copy is the third. The copy
    // has only two, so it does not contain itself.
    EXPECT_EQ(a->transform().childCount(), 3);
    EXPECT_EQ(inside.transform().childCount(), 2);
}

}  // namespace

#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes every callback it gets into a shared journal.
class Recorder : public host::Behaviour {
public:
    Journal* journal = nullptr;
    std::string tag;
    void Note(const char* what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        StartSequence(Steps());
    }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("Fixed"); }
    void LateUpdate() override { Note("Late"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    host::Sequence Steps() {
        for (;;) {
            Note("Seq");
            co_await host::NextFrame{};
        }
    }
};

Recorder& AddRecorder(host::GameObject& go, Journal& j, std::string tag) {
    // Added to a dormant object so the journal is attached before Awake.
    auto& r = go.AddComponent<Recorder>();
    r.journal = &j;
    r.tag = std::move(tag);
    return r;
}

TEST(FrameOrder, AwakeForAllBeforeAnyStartThenPhasesInOrder) {
    Journal j;  // outlives the world, whose teardown still writes to it
    test::TestWorld w;
    auto& a = w.scene.CreateDormant("A");
    auto& b = w.scene.CreateDormant("B", &a.transform());
    AddRecorder(a, j, "a");
    AddRecorder(b, j, "b");
    w.scene.Awaken(a);
    EXPECT_EQ(j, (Journal{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"}));

    j.clear();
    w.Step(1, 0.02f);  // exactly one fixed step, but nothing has started yet
    EXPECT_EQ(j, (Journal{"a:Start", "a:Seq", "b:Start", "b:Seq", "a:Update", "b:Update", "a:Late", "b:Late"}));

    j.clear();
    w.Step(1, 0.02f);
    EXPECT_EQ(j, (Journal{"a:Fixed", "b:Fixed", "a:Update", "b:Update", "a:Seq", "b:Seq", "a:Late", "b:Late"}));
}

TEST(FrameOrder, FixedStepsFollowTheFrameTime) {
    struct Counter : host::Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    test::TestWorld w;
    auto& c = w.Create("C").AddComponent<Counter>();
    w.Step(1);  // Start frame: fixed steps skip behaviours that have not started
    c.fixed = 0;
    struct Case {
        float frame;
        int frames;
        int expected;
    };
    for (Case k : {Case{1 / 60.f, 60, 50}, Case{0.02f, 10, 10}, Case{0.05f, 4, 10}, Case{0.5f, 1, 5}}) {
        c.fixed = 0;
        w.Step(k.frames, k.frame);
        EXPECT_EQ(c.fixed, k.expected) << "frame " << k.frame;
    }
    // The time scale slows the fixed clock too.
    w.engine.time().SetTimeScale(0.5f);
    c.fixed = 0;
    w.Step(10, 0.04f);
    EXPECT_EQ(c.fixed, 10);
}

TEST(FrameOrder, HiddenObjectsGetNoCallbacksAndOnEnableWhenShown) {
    Journal j;  // outlives the world, whose teardown still writes to it
    test::TestWorld w;
    auto& parent = w.Create("P");
    auto& child = w.Create("C", &parent.transform());
    AddRecorder(child, j, "c");
    w.Step(2);
    j.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    w.Step(3);
    EXPECT_EQ(j, (Journal{"c:OnDisable"}));  // the sequence ended with the hide, no Seq after
    j.clear();
    parent.SetActive(true);
    w.Step(1, 0.02f);
    EXPECT_EQ(j, (Journal{"c:OnEnable", "c:Fixed", "c:Update", "c:Late"}));
}

TEST(FrameOrder, DisabledBehaviourKeepsItsSequencesButGetsNoUpdates) {
    Journal j;  // outlives the world, whose teardown still writes to it
    test::TestWorld w;
    auto& go = w.Create("G");
    auto& r = AddRecorder(go, j, "g");
    w.Step(1);
    j.clear();
    r.SetEnabled(false);
    w.Step(1, 0.02f);
    EXPECT_EQ(j, (Journal{"g:OnDisable", "g:Seq"}));
}

// Changes the world from inside Update.
class Mutator : public host::Behaviour {
public:
    host::GameObject* hide = nullptr;
    host::GameObject* destroy = nullptr;
    bool spawn = false;
    Journal* journal = nullptr;
    void Update() override {
        if (hide) hide->SetActive(false);
        if (destroy) host::DestroyImmediate(*destroy);
        if (spawn) {
            auto& go = scene().CreateDormant("Spawned");
            AddRecorder(go, *journal, "s");
            scene().Awaken(go);
            spawn = false;
        }
        hide = destroy = nullptr;
    }
};

TEST(FrameOrder, ChangesDuringAPhaseAreSafe) {
    Journal j;  // outlives the world, whose teardown still writes to it
    test::TestWorld w;
    auto& m = w.Create("M").AddComponent<Mutator>();
    m.journal = &j;
    auto& victim = w.Create("Victim");
    AddRecorder(victim, j, "v");
    auto& hidden = w.Create("Hidden");
    AddRecorder(hidden, j, "h");
    w.Step(1);
    j.clear();

    m.hide = &hidden;
    m.destroy = &victim;
    m.spawn = true;
    host::Ref<host::GameObject> victimRef(victim);
    w.Step(1, 0.02f);
    EXPECT_FALSE(victimRef);
    // Hidden and destroyed objects got no Update after the mutator ran; the spawned one
    // woke at once and starts next frame.
    EXPECT_EQ(j, (Journal{"v:Fixed", "h:Fixed", "h:OnDisable", "v:OnDisable", "v:OnDestroy", "s:Awake",
                          "s:OnEnable"}));
    j.clear();
    w.Step(1, 0.02f);
    EXPECT_EQ(j, (Journal{"s:Start", "s:Seq", "s:Update", "s:Late"}));
}

TEST(FrameOrder, DeferredDestroyRunsAtTheEndOfTheFrame) {
    struct Killer : host::Behaviour {
        host::GameObject* target = nullptr;
        void Update() override {
            if (target) host::Destroy(*target);
            target = nullptr;
        }
    };
    Journal j;  // outlives the world, whose teardown still writes to it
    test::TestWorld w;
    auto& k = w.Create("K").AddComponent<Killer>();
    auto& t = w.Create("T");
    AddRecorder(t, j, "t");
    auto& tChild = w.Create("TChild", &t.transform());
    AddRecorder(tChild, j, "tc");
    w.Step(1);
    j.clear();
    k.target = &t;
    host::Ref<host::GameObject> ref(t), childRef(tChild);
    w.Step(1, 0.02f);
    EXPECT_EQ(j, (Journal{"t:Fixed", "tc:Fixed", "t:Update", "tc:Update", "t:Seq", "tc:Seq", "t:Late", "tc:Late",
                          "t:OnDisable", "tc:OnDisable", "t:OnDestroy", "tc:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(w.scene.objectCount(), 1u);
    EXPECT_EQ(w.scene.Find("T", true), nullptr);
}

TEST(FrameOrder, ApplicationPauseReachesOnlyShownBehaviours) {
    struct Pausable : host::Behaviour {
        std::vector<bool> got;
        void OnApplicationPause(bool p) override { got.push_back(p); }
    };
    test::TestWorld w;
    auto& shown = w.Create("S").AddComponent<Pausable>();
    auto& hiddenGo = w.Create("H");
    auto& hidden = hiddenGo.AddComponent<Pausable>();
    hiddenGo.SetActive(false);
    w.engine.SendApplicationPause(true);
    w.engine.SendApplicationPause(false);
    EXPECT_EQ(shown.got, (std::vector<bool>{true, false}));
    EXPECT_TRUE(hidden.got.empty());
}

}  // namespace

// What the engine promises around waking, hiding and spawning, probed case by case.
#include "support/TestWorld.hpp"

#include "host/core/Registry.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/data/Spawn.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Does what its OnAwake field says while waking, and remembers what it saw.
class ContractProbe : public host::Behaviour {
public:
    std::string OnAwake;  // "", "hide", "show", "destroy" or "destroyNow"
    // This and the next flag are read before Awake acts, so they hold the state the object woke
    // in, not the one it left behind.
    bool awakeSelf = false;
    bool awakeInHierarchy = false;
    // Counts OnEnable calls; 0 after a load means the object was not shown once its Awake had run.
    int enables = 0;

    // Binds the field under the key "OnAwake" so that fixture content can set it. The value has to
    // be in place before Awake, which branches on it.
    void Bind(host::Fields& f) override { f("OnAwake", OnAwake); }
    // Records both flags first, then carries out the one action that OnAwake names; an empty
    // string matches none. The immediate destroy stays last, so no member is read after the object
    // is gone.
    void Awake() override {
        awakeSelf = gameObject().activeSelf();
        awakeInHierarchy = gameObject().activeInHierarchy();
        if (OnAwake == "hide") gameObject().SetActive(false);
        if (OnAwake == "show") gameObject().SetActive(true);
        if (OnAwake == "destroy") host::Destroy(gameObject());
        if (OnAwake == "destroyNow") host::DestroyImmediate(gameObject());
    }
    void OnEnable() override { ++enables; }
};
// Registration lets the loader build the probe from content; no test here adds one by hand.
HOST_REGISTER_COMPONENT(ContractProbe);

// Starts from the source directory given at build time, so the fixtures are found whatever the
// working directory is.
std::filesystem::path ContractContent() {
    return std::filesystem::path(SKYRUSH_SOURCE_DIR) / "tests/host/core/fixtures/contract";
}

TEST(EngineContract, SceneRootsKeepTheShownStateTheirAwakeLeaves) {
    host::Engine engine;
    engine.log().Capture();
    engine.Get<host::Content>().SetDirectory(ContractContent());
    // Awake and OnEnable have run by the time this returns, so the table is checked without
    // stepping a frame.
    host::Scene* scene = engine.Get<host::SceneLoader>().LoadScene(0);
    ASSERT_NE(scene, nullptr);

    struct Case {
        const char* path;
        bool awakeSelf;  // activeSelf and activeInHierarchy as read in Awake
        bool awakeInHierarchy;
        bool shownAfter;  // activeInHierarchy after the load
        int enables;
    };
    // HidesItself reads true and true, then hides before OnEnable is due, hence 0 enables.
    // ShowsItself shows that a root built hidden still wakes: it reads false and false, shows
    // itself and gets its single OnEnable.
    const Case cases[] = {
        {"Shown", true, true, true, 1},
        {"HidesItself", true, true, false, 0},
        {"HidesItself/Child", true, false, false, 0},  // wakes after its parent hid itself
        {"BuiltHidden", false, false, false, 0},
        {"ShowsItself", false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The second argument makes the search include hidden objects, which three of the five
        // cases are.
        host::GameObject* go = scene->Find(c.path, true);
        ASSERT_NE(go, nullptr);
        auto* probe = go->GetComponent<ContractProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->awakeSelf, c.awakeSelf);
        EXPECT_EQ(probe->awakeInHierarchy, c.awakeInHierarchy);
        EXPECT_EQ(go->activeInHierarchy(), c.shownAfter);
        EXPECT_EQ(probe->enables, c.enables);
    }
    // Still no OnEnable a frame later.
    engine.Step(1.0f / 60);
    EXPECT_EQ(scene->Find("HidesItself", true)->GetComponent<ContractProbe>()->enables, 0);
}

// Steps a sequence and counts them; how it is started and hidden varies by case.
class Stepper : public host::Behaviour {
public:
    int steps = 0;
    // The count rises before the wait, so a sequence that gets its first step at the start already
    // reads 1.
    host::Sequence Steps() {
        for (;;) {
            ++steps;
            co_await host::NextFrame{};
        }
    }
};

// Hiding ends a sequence for good, and one started under a hidden owner does not take even its
// first step. Each case gets a fresh world, so no sequence carries over.
TEST(EngineContract, SequencesNeverAdvanceWhileTheirOwnerIsHidden) {
    enum class How { StartWhileHidden, StartWhileHiddenThenShow, HideWhileDisabled, HideAndShowInOneFrame, Shown };
    struct Case {
        const char* name;
        How how;
        int stepsAfter;  // steps counted after three more frames
        bool running;
    };
    // Shown all along gives 1 step at the start plus 3 frames, so 4. The two cases hidden after
    // the start keep that first step and stop at 1.
    const Case cases[] = {
        {"started while hidden", How::StartWhileHidden, 0, false},
        {"started while hidden, then shown", How::StartWhileHiddenThenShow, 0, false},
        {"hidden while the behaviour was disabled", How::HideWhileDisabled, 1, false},
        {"hidden and shown again between frames", How::HideAndShowInOneFrame, 1, false},
        {"shown all along", How::Shown, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        // The parent is what gets hidden, so the stepper's own object stays active in itself and
        // is hidden through its ancestor.
        auto& parent = w.Create("Parent");
        auto& s = w.Create("S", &parent.transform()).AddComponent<Stepper>();
        w.Step(1);
        host::SequenceHandle h;
        switch (c.how) {
            case How::StartWhileHidden:
            case How::StartWhileHiddenThenShow:
                parent.SetActive(false);
                h = s.StartSequence(s.Steps());
                if (c.how == How::StartWhileHiddenThenShow) parent.SetActive(true);
                break;
            // The behaviour is already disabled when the hide comes, so ending the sequence cannot
            // depend on it going from enabled to disabled.
            case How::HideWhileDisabled:
                h = s.StartSequence(s.Steps());
                s.SetEnabled(false);
                parent.SetActive(false);
                s.SetEnabled(true);
                parent.SetActive(true);  // shown again: the sequence stays ended
                break;
            // No frame passes between the two calls, so the hide itself must end the sequence; a
            // check made once a frame would miss it.
            case How::HideAndShowInOneFrame:
                h = s.StartSequence(s.Steps());
                parent.SetActive(false);
                parent.SetActive(true);
                break;
            case How::Shown: h = s.StartSequence(s.Steps()); break;
        }
        w.Step(3);
        EXPECT_EQ(s.steps, c.stepsAfter);
        EXPECT_EQ(w.engine.sequences().IsRunning(h), c.running);
    }
}

// Writes its name into a journal on Update; the pool hides and shows its targets there.
class Named : public host::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::vector<host::GameObject*> recycle;  // hidden and shown again in this Update
    // The name is noted before the recycling, so an object that hides and shows itself still has
    // one entry for this turn.
    void Update() override {
        journal->push_back(gameObject().name());
        for (host::GameObject* go : recycle) {
            go->SetActive(false);
            go->SetActive(true);
        }
    }
};

// Recycling must neither cost an object its Update in this frame nor give it a second one, and the
// order must hold in the next frame too.
TEST(EngineContract, HideAndShowDuringUpdateKeepsThePlaceInTheFrame) {
    using Journal = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<const char*> recycled;  // of A, B, C, D, in this order; the pool is B
        Journal frame;                      // Updates of the frame of the recycling
    };
    const Case cases[] = {
        {"nothing recycled", {}, {"A", "B", "C", "D"}},
        {"a later one keeps its turn", {"C"}, {"A", "B", "C", "D"}},
        {"an earlier one does not update twice", {"A"}, {"A", "B", "C", "D"}},
        {"itself, and two later ones", {"B", "D", "C"}, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        test::TestWorld w;
        std::vector<Named*> all;
        // Creation order sets the expected update order A, B, C, D.
        for (const char* n : {"A", "B", "C", "D"}) {
            all.push_back(&w.Create(n).AddComponent<Named>());
            all.back()->journal = &j;
        }
        w.Step(1);
        // B does the recycling: A has had its turn by then, while C and D are still to come. The
        // last case lists D before C to show that the order of recycling does not reorder updates.
        for (const char* r : c.recycled) all[1]->recycle.push_back(w.scene.Find(r));
        j.clear();
        w.Step(1);
        EXPECT_EQ(j, c.frame);
        all[1]->recycle.clear();
        j.clear();
        w.Step(1);
        EXPECT_EQ(j, (Journal{"A", "B", "C", "D"})) << "the next frame keeps the order";
    }
}

// Spawns a template in its Update, where destroys are deferred to the end of the frame.
class Spawner : public host::Behaviour {
public:
    host::TemplateRef what;
    bool spawned = false;
    host::GameObject* result = nullptr;
    // The separate flag limits this to one spawn; a null result could not serve as the mark, since
    // null is a valid outcome.
    void Update() override {
        if (spawned) return;
        spawned = true;
        result = host::Spawn(what, scene());
    }
};

// Spawn must not hand out a root that is destroyed or due to be destroyed, whether the destroy is
// deferred or immediate. A child that destroys itself does not cost the caller the copy.
TEST(EngineContract, SpawnOfATemplateThatDestroysItsRootWhileWakingIsNull) {
    struct Case {
        const char* templateName;
        bool inFrame;
        bool expectCopy;
    };
    const Case cases[] = {
        {"Plain", false, true},
        {"Plain", true, true},
        {"DestroysItself", false, false},
        {"DestroysItself", true, false},
        {"DestroysItselfNow", false, false},
        {"DestroysItselfNow", true, false},
        {"ChildDestroysItself", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templateName) + (c.inFrame ? " in a frame" : " outside a frame"));
        test::TestWorld w;
        w.engine.Get<host::Content>().SetDirectory(ContractContent());
        host::GameObject* copy = nullptr;
        if (c.inFrame) {
            auto& s = w.Create("Spawner").AddComponent<Spawner>();
            s.what = host::TemplateRef{c.templateName};
            w.Step(1);
            copy = s.result;
            // Tells a null returned by Spawn from an Update that did not run, as both leave result
            // null.
            ASSERT_TRUE(s.spawned);
        } else {
            copy = host::Spawn(host::TemplateRef{c.templateName}, w.scene);
        }
        EXPECT_EQ(copy != nullptr, c.expectCopy);
        // The pointer is examined after the frame has ended, so deferred destroys are done: the
        // root must have survived them, and in ChildDestroysItself the child must be gone.
        if (copy) {
            EXPECT_TRUE(copy->alive());
            EXPECT_FALSE(copy->destroying());
            EXPECT_EQ(copy->transform().Find("Child"), nullptr);
        }
    }
}

}  // namespace

#include "host/physics/BoxCollider.hpp"
#include "host/physics/PhysicsWorld.hpp"
#include "host/physics/Rigidbody.hpp"
#include "host/physics/SphereCollider.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes "<object> enter <other>" / "<object> exit <other>" into a shared log, then runs an
// optional action.
class Recorder : public host::Behaviour {
public:
    Log* log = nullptr;
    std::function<void(host::Collider&)> onEnter;

    void OnTriggerEnter(host::Collider& other) override {
        log->push_back(name() + " enter " + other.name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(host::Collider& other) override { log->push_back(name() + " exit " + other.name()); }
};

// Moves its object by a fixed amount every fixed step.
class Mover : public host::Behaviour {
public:
    glm::vec3 perStep{0};
    void FixedUpdate() override { transform().Translate(perStep, host::Space::World); }
};

// A world of balls and recorders, stepped one fixed step per frame.
struct Arena {
    host::GameObject& Ball(const std::string& name, glm::vec3 at, host::Transform* parent = nullptr) {
        host::GameObject& go = world.Create(name, parent);
        go.transform().SetPosition(at);
        go.AddComponent<host::SphereCollider>().radius = 0.5f;
        return go;
    }
    Recorder& Record(host::GameObject& go) {
        Recorder& r = go.AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    // The log of one frame, cleared afterwards.
    Log Frame() {
        world.Step(1, 0.02f);
        Log out;
        out.swap(log);
        return out;
    }
    // The same, for checks where the order between the two sides does not matter.
    Log SortedFrame() {
        Log out = Frame();
        std::sort(out.begin(), out.end());
        return out;
    }
    host::PhysicsWorld& physics() { return world.engine.Get<host::PhysicsWorld>(); }

    test::TestWorld world;
    Log log;
};

class ContactTest : public ::testing::Test, protected Arena {};

TEST_F(ContactTest, EnterAndExitArriveInTheStepThatMovedTheObjects) {
    host::GameObject& a = Ball("A", {-2, 0, 0});
    host::GameObject& b = Ball("B", {0, 0, 0});
    Record(a);
    Record(b);
    a.AddComponent<Mover>().perStep = {0.5f, 0, 0};
    b.AddComponent<host::Rigidbody>();  // a body on the collider's own object adds no second call

    // Frame 1 starts the mover; from frame 2 on each step moves A to -1.5, -1, ..., 1.5.
    // The balls touch while |x| <= 1.
    const std::vector<Log> expected = {
        {}, {}, {"A enter B", "B enter A"}, {}, {}, {}, {}, {"A exit B", "B exit A"}, {},
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        EXPECT_EQ(Frame(), expected[frame]);
    }
    EXPECT_EQ(physics().contactCount(), 0u);
}

// Leaving sends no exit; coming back sends a fresh enter, even within one frame.
TEST_F(ContactTest, LeavingForgetsThePairAndReturningMeetsItAgain) {
    struct Case {
        const char* name;
        std::function<void(host::GameObject& a, bool on)> set;
    };
    const Case cases[] = {
        {"collider disabled", [](host::GameObject& a, bool on) { a.GetComponent<host::Collider>()->SetEnabled(on); }},
        {"object hidden", [](host::GameObject& a, bool on) { a.SetActive(on); }},
        {"parent hidden", [](host::GameObject& a, bool on) { a.transform().parent()->gameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arena arena;
        host::GameObject& parent = arena.world.Create("Parent");
        host::GameObject& a = arena.Ball("A", {0, 0, 0}, &parent.transform());
        host::GameObject& b = arena.Ball("B", {0.5f, 0, 0});
        arena.Record(a);
        arena.Record(b);
        EXPECT_EQ(arena.SortedFrame(), (Log{"A enter B", "B enter A"}));

        c.set(a, false);
        EXPECT_EQ(arena.SortedFrame(), Log{});
        EXPECT_EQ(arena.SortedFrame(), Log{});
        c.set(a, true);
        EXPECT_EQ(arena.SortedFrame(), (Log{"A enter B", "B enter A"}));

        c.set(a, false);
        c.set(a, true);
        EXPECT_EQ(arena.SortedFrame(), (Log{"A enter B", "B enter A"}));
        EXPECT_EQ(arena.SortedFrame(), Log{});
    }
}

TEST_F(ContactTest, OnlyActiveEnabledReceiversHearContactsWhenTheirTurnComes) {
    host::GameObject& a = Ball("A", {0, 0, 0});
    host::GameObject& b = Ball("B", {0.5f, 0, 0});
    Record(a).SetEnabled(false);
    Recorder& first = Record(a);
    Recorder& second = Record(a);
    first.onEnter = [&](host::Collider&) { second.SetEnabled(false); };
    Record(b);
    // A hidden ball pairs with nothing.
    host::GameObject& hidden = Ball("Hidden", {0.2f, 0, 0});
    Record(hidden);
    hidden.SetActive(false);

    EXPECT_EQ(Frame(), (Log{"A enter B", "B enter A"}));
}

TEST_F(ContactTest, RigidBodyOwnsTheContactsOfColliderBelowIt) {
    // Ship (body) / Body / Hull (ball), and Ship / Wing (ball and box) overlapping the hull.
    host::GameObject& ship = world.Create("Ship");
    ship.AddComponent<host::Rigidbody>();
    Record(ship);
    host::GameObject& body = world.Create("Body", &ship.transform());
    host::GameObject& hull = Ball("Hull", {0, 0, 0}, &body.transform());
    Record(hull);
    host::GameObject& wing = Ball("Wing", {0.6f, 0, 0}, &ship.transform());
    wing.AddComponent<host::BoxCollider>();
    Record(wing);
    host::GameObject& bullet = Ball("Bullet", {-0.8f, 0, 0});
    Record(bullet);

    EXPECT_EQ(Frame(), (Log{"Hull enter Bullet", "Ship enter Bullet", "Bullet enter Hull"}));
    EXPECT_EQ(physics().contactCount(), 1u);

    // Moved out from under the body, the wing meets the hull; the ship no longer hears it.
    wing.transform().SetParent(nullptr);
    Log expected = {"Hull enter Wing", "Ship enter Wing", "Wing enter Hull", "Hull enter Wing", "Ship enter Wing",
                    "Wing enter Hull"};  // one contact per collider of the wing
    EXPECT_EQ(Frame(), expected);
}

TEST_F(ContactTest, WhichBodyOwnsAColliderFollowsChangesBetweenSteps) {
    // Root / X (body) / A and Root / Y / (depth empty objects) / B: A and B overlap, under
    // different bodies (or B under none). Then a change after a step that leaves both
    // colliders where they are puts them under one body.
    using Change = std::function<void(host::GameObject& root, host::GameObject& x, host::GameObject& y,
                                      host::GameObject& b)>;
    struct Case {
        const char* name;
        Change change;
        int depth = 0;
        bool yBody = false;
    };
    const Case cases[] = {
        {"the bodies change, nothing moves",
         [](host::GameObject& root, host::GameObject& x, host::GameObject&, host::GameObject&) {
             root.AddComponent<host::Rigidbody>().isKinematic = true;
             host::DestroyImmediate(*x.GetComponent<host::Rigidbody>());
         }},
        {"B's parent moves under A's body",
         [](host::GameObject&, host::GameObject& x, host::GameObject& y, host::GameObject&) {
             y.transform().SetParent(&x.transform());
         }},
        {"B far below a body of its own; the far part of its path moves under A's body",
         [](host::GameObject&, host::GameObject& x, host::GameObject&, host::GameObject& b) {
             host::Transform* far = &b.transform();
             for (int i = 0; i < 5; ++i) far = far->parent();
             far->SetParent(&x.transform());
         },
         7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arena arena;
        host::GameObject& root = arena.world.Create("Root");
        host::GameObject& x = arena.world.Create("X", &root.transform());
        x.AddComponent<host::Rigidbody>().isKinematic = true;  // a falling body moves every step
        host::GameObject& y = arena.world.Create("Y", &root.transform());
        if (c.yBody) y.AddComponent<host::Rigidbody>().isKinematic = true;
        arena.Record(arena.Ball("A", {0, 0, 0}, &x.transform()));
        host::Transform* parent = &y.transform();
        for (int i = 0; i < c.depth; ++i) parent = &arena.world.Create("Between", parent).transform();
        host::GameObject& b = arena.Ball("B", {0.5f, 0, 0}, parent);
        arena.Record(b);
        EXPECT_EQ(arena.Frame(), (Log{"A enter B", "B enter A"}));
        EXPECT_EQ(arena.Frame(), Log{});
        c.change(root, x, y, b);
        EXPECT_EQ(arena.Frame(), (Log{"A exit B", "B exit A"}));
        EXPECT_EQ(arena.physics().contactCount(), 0u);
    }
}

TEST_F(ContactTest, DestroyingFromInsideAContactIsSafe) {
    // A touches B, B touches C; A and C are apart. A's handler destroys someone.
    struct Case {
        const char* name;
        bool immediate;
        bool self;
        Log sameStep;
    };
    const Case cases[] = {
        {"other at once", true, false, {"A enter B"}},
        {"other at frame end", false, false, {"A enter B", "B enter A", "B enter C", "C enter B"}},
        {"self at once", true, true, {"A enter B", "B enter C", "C enter B"}},
        {"self at frame end", false, true, {"A enter B", "B enter A", "B enter C", "C enter B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arena arena;
        host::GameObject& a = arena.Ball("A", {-0.9f, 0, 0});
        arena.Record(arena.Ball("B", {0, 0, 0}));
        arena.Record(arena.Ball("C", {0.9f, 0, 0}));
        arena.Record(a).onEnter = [&](host::Collider& other) {
            host::GameObject& victim = c.self ? a : other.gameObject();
            c.immediate ? host::DestroyImmediate(victim) : host::Destroy(victim);
        };
        EXPECT_EQ(arena.Frame(), c.sameStep);
        EXPECT_EQ(arena.Frame(), Log{});  // the survivors hear no exit
        EXPECT_EQ(arena.physics().colliderCount(), 2u);
    }
}

// A collider on an object placed under a parent at the origin.
struct Shape {
    bool box = true;
    glm::vec3 size{1};  // box size, or x as the ball's radius
    glm::vec3 position{0};  // local, like the rest
    glm::vec3 euler{0};
    glm::vec3 parentScale{1};
    glm::vec3 center{0};
    glm::vec3 parentEuler{0};
};

bool Touch(const Shape& first, const Shape& second) {
    test::TestWorld w;
    int touches = 0;
    for (const Shape* s : {&first, &second}) {
        host::GameObject& parent = w.Create("Parent");
        parent.transform().SetLocalScale(s->parentScale);
        parent.transform().SetLocalEulerAngles(s->parentEuler);
        host::GameObject& go = w.Create("Shape", &parent.transform());
        go.transform().SetLocalPosition(s->position);
        go.transform().SetLocalEulerAngles(s->euler);
        if (s->box) {
            auto& box = go.AddComponent<host::BoxCollider>();
            box.size = s->size;
            box.center = s->center;
        } else {
            auto& ball = go.AddComponent<host::SphereCollider>();
            ball.radius = s->size.x;
            ball.center = s->center;
        }
        struct Count : host::Behaviour {
            int* n = nullptr;
            void OnTriggerEnter(host::Collider&) override { ++*n; }
        };
        go.AddComponent<Count>().n = &touches;
    }
    w.Step(1, 0.02f);
    EXPECT_TRUE(touches == 0 || touches == 2);
    return touches == 2;
}

TEST(ShapeContactTest, BoxesAndBallsFollowRotationScaleAndCentre) {
    const Shape rod{true, {4, 0.2f, 0.2f}};
    const Shape diagonalRod{true, {4, 0.2f, 0.2f}, {0, 0, 0}, {0, 0, 45}};
    struct Case {
        const char* name;
        Shape a, b;
        bool touch;
    };
    const Case cases[] = {
        {"rod beside a cube", rod, {true, {0.2f, 0.2f, 0.2f}, {0, 1.5f, 0}}, false},
        {"rod turned onto the cube", {true, {4, 0.2f, 0.2f}, {0, 0, 0}, {0, 0, 90}},
         {true, {0.2f, 0.2f, 0.2f}, {0, 1.5f, 0}}, true},
        // Inside each other's bounds but apart: only the oriented test tells.
        {"diagonal rod, cube off its line", diagonalRod, {true, {0.2f, 0.2f, 0.2f}, {1.2f, -1.2f, 0}}, false},
        {"diagonal rod, cube on its line", diagonalRod, {true, {0.2f, 0.2f, 0.2f}, {1.2f, 1.2f, 0}}, true},
        {"diagonal rod, ball off its line", diagonalRod, {false, {0.3f, 0, 0}, {1.2f, -1.2f, 0}}, false},
        {"diagonal rod, ball on its line", diagonalRod, {false, {0.3f, 0, 0}, {1.2f, 1.2f, 0}}, true},
        {"turned cube, corner reaches out", {true, {1, 1, 1}, {0, 0, 0}, {0, 0, 45}},
         {true, {1, 1, 1}, {1.15f, 0, 0}}, true},
        // Two ridges crossing at right angles, the pair tilted: only the axis across both
        // edges separates them.
        {"ridge over ridge, apart", {true, {1, 1, 1}, {0, 0, 0}, {45, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 30}},
         {true, {1, 1, 1}, {0, 1.6f, 0}, {0, 0, 45}, {1, 1, 1}, {0, 0, 0}, {0, 0, 30}}, false},
        {"ridge over ridge, crossing", {true, {1, 1, 1}, {0, 0, 0}, {45, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 30}},
         {true, {1, 1, 1}, {0, 1.3f, 0}, {0, 0, 45}, {1, 1, 1}, {0, 0, 0}, {0, 0, 30}}, true},
        {"unscaled cube short of another", {true}, {true, {1, 1, 1}, {1.2f, 0, 0}}, false},
        {"scaled cube reaches another", {true, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {3, 3, 3}},
         {true, {1, 1, 1}, {1.2f, 0, 0}}, true},
        {"ball grows with its largest scale", {false, {0.5f, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, -3, 1}},
         {true, {1, 1, 1}, {1.8f, 0, 0}}, true},
        {"turned centre lands behind", {false, {0.5f, 0, 0}, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {2, 0, 0}},
         {true, {1, 1, 1}, {0, 0, -2}}, true},
        {"turned centre has left", {false, {0.5f, 0, 0}, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {2, 0, 0}},
         {true, {1, 1, 1}, {2, 0, 0}}, false},
        {"balls touching", {false, {0.5f, 0, 0}}, {false, {0.5f, 0, 0}, {1, 0, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Touch(c.a, c.b), c.touch);
        EXPECT_EQ(Touch(c.b, c.a), c.touch);
    }
}

}  // namespace

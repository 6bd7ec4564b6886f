/*
 * Checks how a transform's world and local placement stay in step while parents, siblings and
 * active state change. Each test builds a small hierarchy in its own TestWorld, sets local or
 * world values and compares the results with numbers worked out by hand. Within a test the steps
 * build on each other, so moving or dropping one changes what the later checks should expect. The
 * last test watches the change counter instead of the placement.
 */
#include "host/math/Math.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace {

// Compares each component within an absolute tolerance, because quarter turns leave small rounding
// errors where the exact answer is 0 or 1. A failure is reported at the line in this helper, not
// at the caller's.
void ExpectVec(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Scale applies first, then rotation, then translation: local (0, 0, 1) doubles to (0, 0, 2),
// turns into (2, 0, 0) and lands at x = 10 + 2 = 12.
TEST(Transform, WorldValuesFollowTheParentChain) {
    test::TestWorld w;
    auto& p = w.Create("P").transform();
    auto& c = w.Create("C", &p).transform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 90, 0});  // +z of the child turns into +x
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    ExpectVec(c.position(), {12, 0, 0});
    ExpectVec(c.forward(), {1, 0, 0});
    ExpectVec(c.lossyScale(), {2, 2, 2});
    // Moving the parent moves the cached child.
    p.SetLocalPosition({0, 5, 0});
    ExpectVec(c.position(), {2, 5, 0});
    // Setting a world position solves for the local one. The offset from the parent is (0, 0, 4);
    // undoing the quarter turn gives (-4, 0, 0) and undoing the scale of 2 gives (-2, 0, 0).
    c.SetPosition({0, 5, 4});
    ExpectVec(c.localPosition(), {-2, 0, 0});
}

// The second argument of SetParent picks what survives: by default the world placement is kept and
// the local one recomputed, while false keeps the local values and lets the object jump.
TEST(Transform, ReparentKeepsWorldOrLocalPlacement) {
    test::TestWorld w;
    auto& a = w.Create("A").transform();
    auto& b = w.Create("B").transform();
    auto& c = w.Create("C").transform();
    a.SetLocalPosition({1, 2, 3});
    b.SetLocalPosition({-5, 0, 0});
    b.SetLocalEulerAngles({0, 0, 90});
    c.SetParent(&a, false);
    c.SetLocalPosition({1, 0, 0});
    ExpectVec(c.position(), {2, 2, 3});

    c.SetParent(&b);  // keeps world
    ExpectVec(c.position(), {2, 2, 3});
    // Seen from b the offset is (2, 2, 3) - (-5, 0, 0) = (7, 2, 3). Undoing b's quarter turn about
    // z makes world y the local x and world x the negated local y, hence (2, -7, 3).
    ExpectVec(c.localPosition(), {2, -7, 3});
    EXPECT_EQ(b.childCount(), 1);
    EXPECT_EQ(a.childCount(), 0);

    c.SetParent(&a, false);  // keeps local
    ExpectVec(c.localPosition(), {2, -7, 3});
    // a is not rotated, so the kept local values simply add to its position: (1, 2, 3) + (2, -7,
    // 3).
    ExpectVec(c.position(), {3, -5, 6});

    c.SetParent(nullptr);
    ExpectVec(c.position(), {3, -5, 6});
    // An object detached from its parent joins the scene's roots at the end of the list.
    EXPECT_EQ(w.scene.roots().back(), &c);
}

// The child's own active flag is never touched here. Only the state inherited from the parent
// changes, so detaching brings the child back without another SetActive call.
TEST(Transform, ReparentUnderAHiddenParentHides) {
    test::TestWorld w;
    auto& hidden = w.Create("H");
    hidden.SetActive(false);
    auto& c = w.Create("C");
    c.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(c.activeInHierarchy());
    c.transform().SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
}

// Putting a under its own child would close a loop. The call must leave both links as they were,
// not just refuse the new one.
TEST(Transform, CyclesAreRefused) {
    test::TestWorld w;
    auto& a = w.Create("A").transform();
    auto& b = w.Create("B", &a).transform();
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

// Both calls work in the transform's own space unless Space::World is passed. With a yaw of 90
// degrees the two differ visibly: the same (0, 0, 1) moves along world x first and along world z
// second.
TEST(Transform, TranslateAndRotateInOwnOrWorldSpace) {
    test::TestWorld w;
    auto& t = w.Create("T").transform();
    t.SetLocalEulerAngles({0, 90, 0});
    t.Translate({0, 0, 1});  // own forward is world +x
    ExpectVec(t.position(), {1, 0, 0});
    t.Translate({0, 0, 1}, host::Space::World);
    ExpectVec(t.position(), {1, 0, 1});

    t.Rotate({90, 0, 0});  // pitch about own x (world -z): forward tips down
    ExpectVec(t.forward(), {0, -1, 0});
    // Clears the yaw and pitch built up so far, so the world space turn starts from a known
    // forward of +z.
    t.SetRotation(host::math::Identity());
    t.Rotate({0, 90, 0}, host::Space::World);
    ExpectVec(t.forward(), {1, 0, 0});
}

// The target is straight below, so the view direction is parallel to the world's y axis and cannot
// fix the roll. The second argument settles it by naming the direction that up should take.
TEST(Transform, LookAtPointsForwardAtTheTarget) {
    test::TestWorld w;
    auto& t = w.Create("T").transform();
    t.SetPosition({0, 10, 0});
    t.LookAt(glm::vec3(0, 0, 0), {1, 0, 0});
    ExpectVec(t.forward(), {0, -1, 0});
    ExpectVec(t.up(), {1, 0, 0});
}

// Sibling indices count from 0 in creation order, so B starts behind IngameLayout at 1. A path
// lookup fails if an object along it is hidden, unless the second argument asks for hidden ones
// too.
TEST(Transform, SiblingOrderAndFind) {
    test::TestWorld w;
    auto& root = w.Create("Canvas");
    auto& layout = w.Create("IngameLayout", &root.transform());
    w.Create("ScoreText", &layout.transform());
    auto& b = w.Create("B", &root.transform());
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_NE(w.scene.Find("Canvas/IngameLayout/ScoreText"), nullptr);
    layout.SetActive(false);
    EXPECT_EQ(w.scene.Find("Canvas/IngameLayout/ScoreText"), nullptr);
    EXPECT_NE(w.scene.Find("Canvas/IngameLayout/ScoreText", true), nullptr);
    EXPECT_EQ(w.scene.Find("Canvas/Nope", true), nullptr);
}

// A search upwards begins at the object itself, so leaf finds its own Marker before the one on
// mid. A search downwards reaches grandchildren, and hidden objects count only when true is
// passed.
TEST(Transform, ComponentLookupsWithAndWithoutHidden) {
    struct Marker : host::Behaviour {};
    test::TestWorld w;
    auto& root = w.Create("R");
    auto& mid = w.Create("M", &root.transform());
    auto& leaf = w.Create("L", &mid.transform());
    auto& m = mid.AddComponent<Marker>();
    leaf.AddComponent<Marker>();
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), leaf.GetComponent<Marker>());
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
    leaf.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(w.scene.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(w.scene.FindObjectOfType<Marker>(), &m);
    // The removal takes effect at once, so the next lookup already finds nothing. The reference m
    // must not be used after this line.
    host::DestroyImmediate(m);
    EXPECT_EQ(mid.GetComponent<Marker>(), nullptr);
}

}  // namespace

namespace {

// The change count grows with every change that can move a transform, its own or an
// ancestor's, whether or not anything read the placement in between; reading alone does not.
TEST(Transform, ChangeCountFollowsEveryMoveOfItselfOrAnAncestor) {
    // One row per way of moving the child. The lambdas capture nothing, which lets them convert to
    // plain function pointers, and every row receives the same three transforms whether it uses
    // them or not.
    struct Case {
        const char* name;
        void (*change)(host::Transform& parent, host::Transform& child, host::Transform& other);
        bool readFirst;  // the child's placement was read before the change
    } cases[] = {
        {"own position", [](host::Transform&, host::Transform& c, host::Transform&) { c.SetLocalPosition({1, 0, 0}); }, true},
        {"own rotation", [](host::Transform&, host::Transform& c, host::Transform&) { c.SetLocalEulerAngles({0, 9, 0}); }, true},
        {"own scale", [](host::Transform&, host::Transform& c, host::Transform&) { c.SetLocalScale({2, 2, 2}); }, true},
        {"parent's position", [](host::Transform& p, host::Transform&, host::Transform&) { p.SetPosition({0, 1, 0}); }, true},
        {"grandparent via reparenting", [](host::Transform& p, host::Transform&, host::Transform& o) { p.SetParent(&o, false); }, true},
        {"own parent", [](host::Transform&, host::Transform& c, host::Transform& o) { c.SetParent(&o, false); }, true},
        {"parent's position, unread", [](host::Transform& p, host::Transform&, host::Transform&) { p.SetPosition({0, 1, 0}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        auto& parent = w.Create("P").transform();
        auto& child = w.Create("C", &parent).transform();
        auto& other = w.Create("O").transform();
        // Placed away from the origin so that moving under it without keeping the world placement
        // really shifts the child.
        other.SetLocalPosition({0, 0, 7});
        (void)child.position();
        const std::uint32_t start = child.changes();
        (void)child.localToWorldMatrix();
        EXPECT_EQ(child.changes(), start);  // reading is no change
        if (c.readFirst) (void)child.position();
        c.change(parent, child, other);
        const std::uint32_t after = child.changes();
        // Only a difference is required, not an exact step, so one change may raise the count by
        // more than one.
        EXPECT_NE(after, start);
        (void)child.position();
        EXPECT_EQ(child.changes(), after);
    }
}

}  // namespace

/*
 * Tests how a camera maps between world, viewport and screen coordinates, and how cameras are
 * chosen and decide what is visible. Viewport coordinates run from 0 to 1 across the camera's
 * rect, screen coordinates are pixels, and in both the z value is the distance along the camera's
 * forward axis. The fixture owns a world with one camera, and tests add cameras or boxes to it.
 * The mapping tests use easy angles whose results can be worked out by hand, then check that odd
 * angles survive a round trip and agree with the matrices.
 */
#include "host/math/Math.hpp"
#include "host/render/Camera.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/render/Screen.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

// Compares each axis separately, so a failure shows which component is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 1000 x 2000 screen (aspect 0.5) and a 90-degree camera, so that at distance d the view
// spans y in [-d, d] and x in [-d/2, d/2].
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        host::Screen& screen = world.engine.Get<host::Screen>();
        screen.width = 1000;
        screen.height = 2000;
        camera.fieldOfView = 90;
    }
    // With the default tag a camera is not a candidate for Camera::Main, so tests of the main
    // camera pass "MainCamera".
    host::Camera& AddCamera(const char* name, const char* tag = "Untagged") {
        host::GameObject& go = world.Create(name);
        go.SetTag(tag);
        return go.AddComponent<host::Camera>();
    }

    test::TestWorld world;
    // This initializer calls AddCamera, which uses world, so world must be declared first. Both
    // are ready before the constructor body sets the screen size and field of view.
    host::Camera& camera = AddCamera("Camera");
};

TEST_F(CameraTest, ProjectsKnownPointsOfAnAxisAlignedCamera) {
    camera.transform().SetPosition({0, 0, -10});
    struct Case {
        glm::vec3 world, viewport;
    };
    // For (-2.5, 5, 10) the distance is 20, so the view is 20 wide and 40 high: x is 0.5 - 2.5 /
    // 20 = 0.375 and y is 0.5 + 5 / 40 = 0.625. Behind the camera the same division uses -10, so a
    // point above the axis lands below the centre: 0.5 + 5 / -20 = 0.25.
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}},     // straight ahead: the centre
        {{0, 10, 0}, {0.5f, 1, 10}},       // top edge
        {{0, -10, 0}, {0.5f, 0, 10}},      // bottom edge
        {{5, 0, 0}, {1, 0.5f, 10}},        // right edge (aspect 0.5)
        {{-2.5f, 5, 10}, {0.375f, 0.625f, 20}},
        {{0, 5, -20}, {0.5f, 0.25f, -10}},  // behind: negative distance, mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
    }
    // Viewport (0.5, 1) scaled by 1000 x 2000. Screen y grows upward, so the top edge is 2000.
    ExpectNear(camera.WorldToScreenPoint({0, 10, 0}), {500, 2000, 10});
}

TEST_F(CameraTest, FollowsItsRotationLookingDown) {
    // Looking straight down from y = 10: forward is -y, screen up is world +z.
    camera.transform().SetPosition({0, 10, 0});
    camera.transform().SetRotation(host::math::Euler(90, 0, 0));
    // The ground is 10 away, where the view is 20 high and 10 wide: 0.5 + 3 / 20 = 0.65 here, and
    // 0.5 + 2 / 10 = 0.7 for the next point. The third point is 2 above the camera, hence behind
    // it.
    ExpectNear(camera.WorldToViewportPoint({0, 0, 3}), {0.5f, 0.65f, 10});
    ExpectNear(camera.WorldToViewportPoint({2, 0, 0}), {0.7f, 0.5f, 10});
    ExpectNear(camera.WorldToViewportPoint({0, 12, 0}), {0.5f, 0.5f, -2});
}

TEST_F(CameraTest, RoundTripsBetweenWorldViewportAndScreen) {
    camera.transform().SetPosition({3, 7, -2});
    camera.transform().SetRotation(host::math::Euler(35, -20, 10));
    camera.fieldOfView = 47;
    camera.rect = {0.25f, 0.1f, 0.5f, 0.8f};
    // The last point lies outside the viewport: the mapping must not clamp.
    const glm::vec3 viewportPoints[] = {{0.5f, 0.5f, 5}, {0, 0, 1}, {1, 1, 30}, {0.1f, 0.9f, 12.5f}, {1.4f, -0.3f, 3}};
    for (const glm::vec3& v : viewportPoints) {
        SCOPED_TRACE(testing::Message() << "viewport " << v.x << "," << v.y << "," << v.z);
        glm::vec3 w = camera.ViewportToWorldPoint(v);
        ExpectNear(camera.WorldToViewportPoint(w), v);
        // Projecting onto forward pins down what z means: depth along the axis, not the
        // straight-line distance, which is longer for points off the centre.
        EXPECT_NEAR(glm::dot(w - camera.transform().position(), camera.transform().forward()), v.z, 1e-3f);
        glm::vec3 s = camera.ViewportToScreenPoint(v);
        ExpectNear(camera.ScreenToViewportPoint(s), v);
        ExpectNear(camera.ScreenToWorldPoint(s), w, 1e-3f);
        // The tolerance is looser because these values are pixels in the hundreds, where float
        // rounding is coarser.
        ExpectNear(camera.WorldToScreenPoint(w), s, 1e-2f);
    }
    // The rect places viewport (0, 0) at its own corner of the screen.
    ExpectNear(camera.ViewportToScreenPoint({0, 0, 1}), {250, 200, 1});
    // The far corner is offset plus size: (0.25 + 0.5) * 1000 = 750 and (0.1 + 0.8) * 2000 = 1800.
    ExpectNear(camera.ViewportToScreenPoint({1, 1, 1}), {750, 1800, 1});
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    host::Screen& screen = world.engine.Get<host::Screen>();
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
    screen.width = 1920;
    screen.height = 1080;
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    // Half the screen's width leaves 960 pixels at full height, so the aspect comes from the
    // camera's rect, not from the screen alone.
    camera.rect.width = 0.5f;
    EXPECT_FLOAT_EQ(camera.aspect(), 960.0f / 1080.0f);
    camera.SetAspect(2);
    EXPECT_FLOAT_EQ(camera.aspect(), 2);
    // At distance 10 the half height is 10, and an aspect of 2 makes the half width 20, so this
    // point sits exactly on the right edge. The projection therefore uses the set aspect, not the
    // screen's.
    EXPECT_NEAR(camera.WorldToViewportPoint(camera.transform().position() + glm::vec3(20, 0, 10)).x, 1, 1e-5f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 960.0f / 1080.0f);
}

TEST_F(CameraTest, MatricesAgreeWithTheViewportMapping) {
    camera.transform().SetPosition({1, 2, 3});
    camera.transform().SetRotation(host::math::Euler(20, 130, 0));
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 200;
    // The view matrix applies first and the projection second. After division by w, viewport 0 to
    // 1 becomes -1 to 1, so 0.2 maps to 2 * 0.2 - 1 = -0.6.
    glm::mat4 clipFromWorld = camera.projectionMatrix() * camera.viewMatrix();
    for (const glm::vec3& v : {glm::vec3(0.5f, 0.5f, 0.5f), glm::vec3(0.2f, 0.8f, 10), glm::vec3(1, 0, 200)}) {
        glm::vec4 clip = clipFromWorld * glm::vec4(camera.ViewportToWorldPoint(v), 1);
        EXPECT_NEAR(clip.w, v.z, 1e-3f);
        EXPECT_NEAR(clip.x / clip.w, 2 * v.x - 1, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, 2 * v.y - 1, 1e-4f);
    }
    glm::vec4 nearPoint = clipFromWorld * glm::vec4(camera.ViewportToWorldPoint({0.5f, 0.5f, 0.5f}), 1);
    glm::vec4 farPoint = clipFromWorld * glm::vec4(camera.ViewportToWorldPoint({0.5f, 0.5f, 200}), 1);
    // Depth follows the OpenGL convention, -1 on the near plane and 1 on the far plane. A change
    // to a 0 to 1 range would fail here.
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-3f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    camera.transform().SetPosition({0, 10, 0});
    camera.transform().SetRotation(host::math::Euler(90, 0, 0));
    host::Ray centre = camera.ViewportPointToRay({0.5f, 0.5f});
    // The camera looks down from y = 10, so the near plane lies nearClipPlane below that.
    ExpectNear(centre.origin, {0, 10 - camera.nearClipPlane, 0});
    ExpectNear(centre.direction, {0, -1, 0});
    // A pixel's ray hits the ground where the screen point at that depth lies.
    host::Ray r = camera.ScreenPointToRay({800, 300});
    // The ray falls by -direction.y for each unit travelled, so height divided by that rate is the
    // distance at which y reaches 0.
    glm::vec3 ground = r.GetPoint((r.origin.y - 0) / -r.direction.y);
    // The z here is 10 although the slanted ray is longer, because the ground is 10 below the
    // camera along its forward axis.
    ExpectNear(ground, camera.ScreenToWorldPoint({800, 300, 10}), 1e-3f);
}

TEST_F(CameraTest, MainIsTheEnabledShownCameraTaggedMainCamera) {
    EXPECT_EQ(host::Camera::Main(world.engine), nullptr);  // untagged
    host::Camera& first = AddCamera("First", "MainCamera");
    host::Camera& second = AddCamera("Second", "MainCamera");
    // Both cameras qualify, and the one added first wins.
    EXPECT_EQ(host::Camera::Main(world.engine), &first);
    first.SetEnabled(false);
    EXPECT_EQ(host::Camera::Main(world.engine), &second);
    // Deactivating the object rules its camera out just as disabling the component does, although
    // the component itself stays enabled.
    second.gameObject().SetActive(false);
    EXPECT_EQ(host::Camera::Main(world.engine), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(host::Camera::Main(world.engine), &first);
    // The reference first dangles from here on; the rest of the test uses only second, which is
    // still inactive at the next check.
    host::DestroyImmediate(first.gameObject());
    EXPECT_EQ(host::Camera::Main(world.engine), nullptr);
    second.gameObject().SetActive(true);
    EXPECT_EQ(host::Camera::Main(world.engine), &second);
}

TEST_F(CameraTest, AllCamerasInDepthOrderTiesByEnableOrder) {
    host::Camera& back = AddCamera("Back");
    host::Camera& front = AddCamera("Front");
    host::Camera& hidden = AddCamera("Hidden");
    camera.depth = 0;
    back.depth = -1;
    front.depth = 2;
    hidden.depth = -5;
    hidden.gameObject().SetActive(false);
    // Its depth is not set here, and it has to sort level with camera at 0, after it because it
    // was enabled later. Hidden has the lowest depth, so it would head the list if inactive
    // cameras were counted.
    host::Camera& tie = AddCamera("Tie");
    EXPECT_EQ(host::Camera::AllByDepth(world.engine), (std::vector<host::Camera*>{&back, &camera, &tie, &front}));
    camera.depth = 5;  // depth changes are picked up on the next call
    EXPECT_EQ(host::Camera::AllByDepth(world.engine), (std::vector<host::Camera*>{&back, &tie, &front, &camera}));
}

TEST_F(CameraTest, RenderersAreVisibleWhenACameraDrawingTheirLayerSeesThem) {
    camera.transform().SetPosition({0, 0, -10});
    // The return type is spelled out because a lambda without one would return the renderer by
    // value instead of a reference to the component.
    auto addBox = [&](const char* name, glm::vec3 at, int layer) -> host::MeshRenderer& {
        host::GameObject& go = world.Create(name);
        go.transform().SetPosition(at);
        go.SetLayer(layer);
        return go.AddComponent<host::MeshRenderer>();
    };
    host::MeshRenderer& ahead = addBox("Ahead", {0, 0, 0}, 0);
    // The box's centre is outside the view, so it counts as visible only if the test goes by the
    // box's extent.
    host::MeshRenderer& straddling = addBox("Straddling", {5.4f, 0, 0}, 0);  // the right edge is at x = 5
    host::MeshRenderer& aside = addBox("Aside", {6, 0, 0}, 0);
    host::MeshRenderer& behind = addBox("Behind", {0, 0, -20}, 0);
    host::MeshRenderer& culled = addBox("Culled", {0, 0, 0}, 3);
    // Clears bit 3 and leaves the others set, so Culled on layer 3 is skipped while layer 0 is
    // still drawn. Culled shares its position with Ahead, which leaves the layer as the only
    // reason for it to be hidden.
    camera.cullingMask = ~(1 << 3);
    world.Step();
    EXPECT_TRUE(ahead.isVisible());
    EXPECT_TRUE(straddling.isVisible());
    EXPECT_FALSE(aside.isVisible());
    EXPECT_FALSE(behind.isVisible());
    EXPECT_FALSE(culled.isVisible());
    // No Step follows: a disabled renderer must report itself as not visible at once.
    ahead.SetEnabled(false);
    EXPECT_FALSE(ahead.isVisible());
    camera.SetEnabled(false);
    // Here a step does come first, so that visibility is worked out again without the camera. The
    // box has not moved and is still enabled.
    world.Step();
    EXPECT_FALSE(straddling.isVisible());
}

}  // namespace

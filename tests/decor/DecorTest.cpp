// The decorative behaviours, each on an object built in code.
#include "decor/BackgroundMove.hpp"
#include "decor/Blink.hpp"
#include "decor/ContinuosRotation.hpp"
#include "decor/CopyPosition.hpp"
#include "decor/DisableChilds.hpp"
#include "decor/FireWorksPosition.hpp"
#include "decor/FogColoringObject.hpp"
#include "decor/KeepLocalScale.hpp"
#include "decor/MaterialColorFlicker.hpp"
#include "decor/PendulumRotator.hpp"
#include "decor/RandomizeAudioPitch.hpp"
#include "decor/SeaLevel.hpp"
#include "decor/SwitchTextureOnMaterial.hpp"
#include "decor/UVrotation.hpp"
#include "decor/shadowFollowObj.hpp"
#include "decor/startAnimationAtRandomFrame.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/math/Math.hpp"
#include "host/render/Material.hpp"
#include "host/render/MaterialLibrary.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/render/ParticleSystem.hpp"
#include "host/ui/Image.hpp"
#include "run/UIController.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStep = 0.02f;  // one fixed step: frames of this length run exactly one

// The hue of a colour, in [0, 1).
float Hue(host::Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    // A grey has no hue, so it counts as 0, which also keeps d = 0 out of the divisions below.
    if (d <= 0) return 0;
    // The largest channel picks the third of the colour wheel: pure green gives (0 - 0) / 1 + 2 =
    // 2, and 2 / 6 is the hue 1/3.
    float h = hi == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : hi == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
    h /= 6;
    // Red largest with blue above green comes out negative: {1, 0, 0.5} gives -0.5 / 6, about
    // -0.083, which wraps to 0.917.
    return h < 0 ? h + 1 : h;
}

// Gives each test a fresh world with a UIController for pausing and freezing.
class DecorTest : public ::testing::Test {
protected:
    // A behaviour on a fresh object, woken after `setUp` has set its fields.
    template <class T, class SetUp>
    T& Make(SetUp setUp, host::Transform* parent = nullptr) {
        // The object is dormant while setUp runs, so whatever the behaviour does on waking finds
        // its fields and sibling components in place.
        host::GameObject& go = world.scene.CreateDormant(typeid(T).name(), parent);
        T& b = go.AddComponent<T>();
        setUp(go, b);
        world.scene.Awaken(go);
        return b;
    }
    template <class T>
    T& Make() {
        return Make<T>([](host::GameObject&, T&) {});
    }

    test::TestWorld world;
    // Must stay below world: members are initialised in declaration order, and this one creates
    // its object in that world.
    game::UIController& ui = world.Create("UI").AddComponent<game::UIController>();
};

// ---- swinging and spinning ----------------------------------------------------------------

struct SwingCase {
    float time;    // seconds of game time
    float angle;   // about z, degrees
};

// One swing a second about z: 0 at the start, +90 a quarter in, 0 at half, -90 at three
// quarters; never past ±90.
// Three ground segments laid end to end and a fourth waiting, as the shipped backgrounds have
// them. However long the background runs, and whichever segment comes in, the shown segments
// stay exactly one step apart: no gap opens between two of them.
TEST_F(DecorTest, TheBackgroundKeepsItsShownSegmentsEndToEnd) {
    constexpr float kLength = 54;
    std::vector<host::GameObject*> segments;
    Make<game::BackgroundMove>([&](host::GameObject& go, game::BackgroundMove& b) {
        for (int i = 0; i < 4; ++i) {
            host::GameObject& segment = world.Create("Segment" + std::to_string(i), &go.transform());
            // The segments start at x = -20, 34, 88 and 142, each 54 past the last; only the first
            // three are shown.
            segment.transform().SetLocalPosition({-20 + kLength * static_cast<float>(i), -16.7f, 0});
            segment.SetActive(i < 3);
            segments.push_back(&segment);
        }
        b.maps = segments;
        b.speed = 7;  // a fast run recycles often
    });
    ui.SetPaused(false);  // the run controller starts paused
    int recycled = 0;
    host::GameObject* waiting = segments[3];
    for (int frame = 0; frame < 6000; ++frame) {
        world.Step(1, kStep);
        std::vector<float> xs;
        for (host::GameObject* s : segments) {
            // The one hidden segment is the waiting one. When another turns up hidden, a shown
            // segment has been swapped out, which counts as one recycling.
            if (s->activeSelf()) xs.push_back(s->transform().position().x);
            else if (s != waiting) waiting = s, ++recycled;
        }
        ASSERT_EQ(xs.size(), 3u) << "frame " << frame;
        // Recycling changes which segment is leftmost, so the order in maps says nothing about
        // neighbours until the positions are sorted.
        std::sort(xs.begin(), xs.end());
        ASSERT_NEAR(xs[1] - xs[0], kLength, 1e-3f) << "frame " << frame;
        ASSERT_NEAR(xs[2] - xs[1], kLength, 1e-3f) << "frame " << frame;
    }
    EXPECT_GE(recycled, 15);  // 840 units of travel: one segment in every 54
}

TEST_F(DecorTest, APendulumSwingsBetweenItsLimits) {
    auto& p = Make<game::PendulumRotator>([](host::GameObject&, game::PendulumRotator& b) {
        b.Amplitude = 1;
        b.RotateVector = {0, 0, 1};
    });
    world.Step(1, kStep);
    // The angle follows 90 * sin(360° * t): an eighth of a second in is sin 45°, so 63.64, and
    // 1.25 s repeats the value at 0.25 s.
    for (const SwingCase c : {SwingCase{0, 0}, SwingCase{0.25f, 90}, SwingCase{0.5f, 0}, SwingCase{0.75f, -90},
                              SwingCase{1.25f, 90}, SwingCase{0.125f, 63.63961f}}) {
        EXPECT_NEAR(p.AnglesAt(c.time).z, c.angle, 1e-3f) << c.time;
        EXPECT_EQ(p.AnglesAt(c.time).x, 0);
    }
    float largest = 0;
    for (int i = 0; i < 200; ++i) {
        world.Step(1, kStep);
        const glm::vec3 applied = p.AnglesAt(world.engine.time().time());
        largest = std::max(largest, std::abs(applied.z));
        const glm::quat expected = host::math::Euler(applied);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
        // its absolute value is compared.
        EXPECT_NEAR(std::abs(glm::dot(p.transform().localRotation(), expected)), 1, 1e-4f);
    }
    EXPECT_LE(largest, 90.0f);
    // A frame falls within about 0.01 s of each peak, where the angle is still about 90 *
    // sin(86.4°) = 89.8.
    EXPECT_GT(largest, 89.0f);
}

TEST_F(DecorTest, APendulumWithARandomStartBeginsWithinFiveSeconds) {
    for (int i = 0; i < 50; ++i) {
        auto& p = Make<game::PendulumRotator>([](host::GameObject&, game::PendulumRotator& b) { b.RandomStart = true; });
        world.Step(1, kStep);
        EXPECT_GE(p.startTime, 0);
        EXPECT_LE(p.startTime, 5);
    }
    auto& still = Make<game::PendulumRotator>();
    world.Step(1, kStep);
    EXPECT_EQ(still.startTime, 0);
}

TEST_F(DecorTest, ASpinningPropStopsInTheTimeFreezeUnlessItTurnsOnPlayerMoves) {
    for (const bool onPlayerMove : {false, true}) {
        auto& r = Make<game::ContinuosRotation>([&](host::GameObject&, game::ContinuosRotation& b) {
            b.rotationVector = {0, 10, 0};
            b.rotateOnlyOnPlayerMove = onPlayerMove;
        });
        world.Step(3, kStep);
        EXPECT_NEAR(r.transform().localEulerAngles().y, 30, 1e-3f);
        ui.SetBoomTime(true);
        world.Step(3, kStep);
        // The flag lets the prop turn on through the freeze, three more frames to 60; without it
        // the angle is still 30.
        EXPECT_NEAR(r.transform().localEulerAngles().y, onPlayerMove ? 60 : 30, 1e-3f) << onPlayerMove;
        // Both passes share ui, so the freeze is lifted for the next prop to turn its first three
        // frames outside it.
        ui.SetBoomTime(false);
    }
}

TEST_F(DecorTest, ASpinBlendsTowardsItsTarget) {
    auto& r = Make<game::ContinuosRotation>(
        [](host::GameObject&, game::ContinuosRotation& b) { b.rotationVector = {0, 0, 0}; });
    world.Step(1, kStep);
    r.SetTargetRotation(0, 4, 0, 10);  // the blend takes a tenth of a second
    // One frame covers 0.02 * 10 = 0.2 of the blend, so the vector must lie strictly between start
    // and target.
    world.Step(1, kStep);
    EXPECT_GT(r.rotationVector.y, 0);
    EXPECT_LT(r.rotationVector.y, 4);
    // Eleven frames in all give 0.22 s, more than twice the blend, so the target must be reached
    // exactly and not overshot.
    world.Step(10, kStep);
    EXPECT_EQ(r.rotationVector, glm::vec3(0, 4, 0));
    EXPECT_GE(r.lerpTimer, 1);
}

// ---- colour, texture and animation --------------------------------------------------------

// The tint's alpha goes to and fro between its own alpha and that plus the amount.
TEST_F(DecorTest, AFlickeringLightStaysWithinItsRange) {
    auto& f = Make<game::MaterialColorFlicker>([](host::GameObject& go, game::MaterialColorFlicker& b) {
        go.AddComponent<host::MeshRenderer>();
        b.amountFlicker = 0.2f;
        b.speedFlicker = 1;  // one full swing every 0.4 s
    });
    world.Step(1, kStep);
    ASSERT_NE(f.matUsed(), nullptr);
    f.matUsed()->SetColor(game::MaterialColorFlicker::TINT, {1, 0.5f, 0, 0.5f});
    f.Start();  // records that tint
    float lowest = 2, highest = -1;
    // 60 frames are 1.2 s, three full swings of 0.4 s, so both ends of the range are visited.
    for (int i = 0; i < 60; ++i) {
        world.Step(1, kStep);
        const host::Color c = f.matUsed()->GetColor(game::MaterialColorFlicker::TINT);
        EXPECT_EQ(c.r, 1);
        EXPECT_EQ(c.g, 0.5f);
        lowest = std::min(lowest, c.a);
        highest = std::max(highest, c.a);
        EXPECT_GE(c.a, 0.5f - 1e-5f);
        EXPECT_LE(c.a, 0.7f + 1e-5f);
    }
    // The swing is sampled every 0.02 s and can turn between two frames, so the ends are matched
    // more loosely than the limits.
    EXPECT_NEAR(lowest, 0.5f, 0.03f);
    EXPECT_NEAR(highest, 0.7f, 0.03f);
    // Its own copy: the shared material keeps its colour.
    EXPECT_FALSE(world.engine.Get<host::MaterialLibrary>().Get("Default")->HasProperty("_TintColor"));
}

struct OffsetCase {
    float speed;
    int frames;      // of 0.25 s
    float expected;  // the offset the material shows after them
};

// At 0.5 a second in quarter seconds: 0.125, 0.25, ... 1.0, 1.125 shown, after which the
// offset starts again from 0; a negative speed is never wrapped.
TEST_F(DecorTest, AScrollingTextureWrapsItsOffsetPastOne) {
    // Each frame adds 0.5 * 0.25 = 0.125. Eight frames reach exactly 1.0, which is not yet past
    // one; the ninth shows 1.125; the tenth starts from 0 and shows 0.125. The negative speed runs
    // on to 10 * -0.125 = -1.25.
    for (const OffsetCase c : {OffsetCase{0.5f, 8, 1.0f}, OffsetCase{0.5f, 9, 1.125f}, OffsetCase{0.5f, 10, 0.125f},
                               OffsetCase{-0.5f, 10, -1.25f}}) {
        auto& uv = Make<game::UVrotation>([&](host::GameObject& go, game::UVrotation& b) {
            go.AddComponent<host::MeshRenderer>();
            b.Xspeed = c.speed;
        });
        // A frame of no length lets the behaviour start without moving the offset, so c.frames
        // counts full frames only.
        world.Step(1, 0);  // starts
        for (int i = 0; i < c.frames; ++i) world.Step(1, 0.25f);
        ASSERT_NE(uv.usedMaterial(), nullptr);
        EXPECT_NEAR(uv.usedMaterial()->mainTextureOffset.x, c.expected, 1e-5f) << c.speed << " " << c.frames;
        EXPECT_EQ(uv.usedMaterial()->mainTextureOffset.y, 0);
        uv.SetEnabled(false);
        EXPECT_EQ(uv.XYoffset, glm::vec2(0));
    }
}

TEST_F(DecorTest, AFlipBookShowsItsTexturesInTurnOrAtRandom) {
    auto& flip = Make<game::SwitchTextureOnMaterial>([](host::GameObject& go, game::SwitchTextureOnMaterial& b) {
        go.AddComponent<host::MeshRenderer>();
        b.textures = {"sea0", "sea1", "sea2"};
        b.timeBetweenFrames = 0.1f;
    });
    ASSERT_NE(flip.usedMaterial(), nullptr);
    // A name outside the list marks the time before the first switch.
    flip.usedMaterial()->mainTexture = "own";
    EXPECT_EQ(flip.textureAmount, 3);
    std::vector<std::string> shown;
    // The limit of 60 frames ends the loop if the book never switches; at two or so frames a
    // switch, six switches come well before it.
    for (int i = 0; i < 60 && shown.size() < 6; ++i) {
        const std::string before = flip.usedMaterial()->mainTexture;
        world.Step(1, 0.05f);
        if (flip.usedMaterial()->mainTexture != before) shown.push_back(flip.usedMaterial()->mainTexture);
        if (shown.empty()) EXPECT_EQ(flip.usedMaterial()->mainTexture, "own");
    }
    // The first switch goes to index 1, not 0; after index 2 it wraps round.
    EXPECT_EQ(shown, (std::vector<std::string>{"sea1", "sea2", "sea0", "sea1", "sea2", "sea0"}));

    flip.random = true;
    for (int i = 0; i < 100; ++i) {
        world.Step(1, 0.11f);
        EXPECT_GE(flip.frameNumber, 0);
        EXPECT_LT(flip.frameNumber, 3);
    }
}

// Shown, the animator runs at a random whole speed below 2000 for a tenth of a second, then
// at 1: a looping clip is then somewhere inside its length.
TEST_F(DecorTest, AnAnimationStartsAtARandomPointOfItsClip) {
    float firstTime = -1;
    bool differ = false;
    for (int i = 0; i < 8; ++i) {
        auto& start = Make<game::startAnimationAtRandomFrame>(
            [](host::GameObject& go, game::startAnimationAtRandomFrame&) {
                host::AnimatorState idle;
                idle.Name = "Idle";
                idle.Length = 1.3f;
                idle.Loop = true;
                go.AddComponent<host::Animator>().States = {idle};
            });
        ASSERT_NE(start.anim, nullptr);
        const float speed = start.anim->Speed;
        EXPECT_GE(speed, 0);
        EXPECT_LT(speed, 2000);
        EXPECT_EQ(speed, std::floor(speed));
        world.Step(8, kStep);  // past the tenth of a second
        EXPECT_EQ(start.anim->Speed, 1);
        const float t = start.anim->NormalizedTime();
        // Looping lets the normalized time grow past 1; its fraction is the place within the clip.
        EXPECT_GE(t - std::floor(t), 0);
        if (firstTime < 0) firstTime = t - std::floor(t);
        // One start that differs from the first by over a thousandth of the clip is enough, since
        // two random speeds may happen to coincide.
        differ = differ || std::abs((t - std::floor(t)) - firstTime) > 1e-3f;
    }
    EXPECT_TRUE(differ);
}

TEST_F(DecorTest, BlinkShowsTheImageWhileTheSineIsNotNegative) {
    host::Image& image = world.Create("Image").AddComponent<host::Image>();
    Make<game::Blink>([&](host::GameObject&, game::Blink& b) { b.BlinkRenderer = &image; });
    int on = 0, off = 0;
    for (int i = 0; i < 200; ++i) {
        world.Step(1, kStep);
        // A frame of kStep runs one fixed step, so fixedTime read here is the time the image was
        // last set for.
        const bool expected = std::sin(world.engine.time().fixedTime() * 7) >= 0;
        EXPECT_EQ(image.enabled(), expected) << i;
        (image.enabled() ? on : off) += 1;
    }
    // A period is 2π / 7, about 0.9 s; the 4 s run gives roughly 110 frames on and 90 off, so 80
    // leaves room.
    EXPECT_GT(on, 80);
    EXPECT_GT(off, 80);
}

TEST_F(DecorTest, TheFogColoursComeBackWhenTheObjectGoes) {
    // This is the library's shared material and not a copy, so changes made to it outlive the
    // object unless it puts them back.
    auto shared = world.engine.Get<host::MaterialLibrary>().Get("Default");
    shared->SetColor(game::FogColoringObject::FOG_COLOR, {0.1f, 0.2f, 0.3f, 1});
    auto& fog = Make<game::FogColoringObject>(
        [](host::GameObject&, game::FogColoringObject& b) { b.FogMaterials = {"Default"}; });
    world.Step(1, kStep);
    ASSERT_EQ(fog.startColors.size(), 1u);
    shared->SetColor(game::FogColoringObject::FOG_COLOR, {1, 0, 0, 1});  // a colour theme recolours it
    // Destroyed at once, so the colour has to be back without another frame.
    host::DestroyImmediate(fog.gameObject());
    EXPECT_EQ(shared->GetColor(game::FogColoringObject::FOG_COLOR), host::Color(0.1f, 0.2f, 0.3f, 1));
}

// ---- placement ----------------------------------------------------------------------------

TEST_F(DecorTest, FireworksLandInTheirBoxWithOneDelayForBurstAndSound) {
    for (int i = 0; i < 30; ++i) {
        auto& fw = Make<game::FireWorksPosition>([](host::GameObject& go, game::FireWorksPosition& b) {
            b.particles = &go.AddComponent<host::ParticleSystem>();
            b.soundEffect = &go.AddComponent<host::AudioSource>();
            b.soundEffect->Clip = "explosion";
            b.MinValues = {-5, 2, 10};
            b.Maxvalues = {5, 6, 12};
            b.randomizeScale = true;
            b.MinScale = 0.5f;
            b.MaxScale = 2;
        });
        // Read without stepping the world: the place, scale, colour and delay are all settled on
        // waking.
        const glm::vec3 p = fw.transform().position();
        EXPECT_EQ(p, fw.NewPosition);
        EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.y >= 2 && p.y <= 6 && p.z >= 10 && p.z <= 12);
        EXPECT_TRUE(fw.randomScale >= 0.5f && fw.randomScale <= 2);
        EXPECT_EQ(fw.transform().localScale(), glm::vec3(fw.randomScale));
        EXPECT_TRUE(fw.delay() >= 0 && fw.delay() <= 1);
        // Burst and sound share one delay of 0 to 1 s, so they go off together.
        EXPECT_EQ(fw.particles->startDelay, fw.delay());
        EXPECT_TRUE(fw.soundEffect->isPlaying());  // waiting out the delay
        const host::Color c = fw.particles->startColor;
        EXPECT_EQ(c.a, 1);
        // Colours are expected from the half of the wheel that runs from cyan (0.5) through blue
        // and magenta to red (1).
        const float h = Hue(c);
        // Hue 1 is hue 0 (red) again.
        EXPECT_TRUE((h >= 0.5f - 1e-3f && h <= 1) || h < 1e-3f) << h;
        // Shown again, it moves.
        const glm::vec3 before = fw.transform().position();
        fw.gameObject().SetActive(false);
        fw.gameObject().SetActive(true);
        EXPECT_NE(fw.transform().position(), before);
    }
}

TEST_F(DecorTest, FollowersKeepScalePositionAndRotationAsTold) {
    host::GameObject& plane = world.Create("Plane");
    plane.transform().SetPosition({3, 4, 5});
    auto& copy = Make<game::CopyPosition>([&](host::GameObject&, game::CopyPosition& b) { b.objectToFollow = &plane; });
    auto& shadow = Make<game::shadowFollowObj>(
        [&](host::GameObject&, game::shadowFollowObj& b) { b.rotateOnly = true; }, &plane.transform());
    auto& follower = Make<game::shadowFollowObj>([&](host::GameObject&, game::shadowFollowObj& b) { b.Parent = &plane; });
    host::GameObject& scaled = world.Create("Scaled");
    auto& keep = Make<game::KeepLocalScale>([](host::GameObject&, game::KeepLocalScale&) {}, &scaled.transform());
    ui.SetPaused(false);  // the run controller starts paused
    // One frame lets the followers start before the plane moves, so the next frame tests following
    // and not the initial placement.
    world.Step(1, kStep);

    plane.transform().SetPosition({7, 0, -2});
    plane.transform().SetRotation(host::math::Euler(0, 0, 40));  // banks
    scaled.transform().SetLocalScale({2, 4, 1});
    world.Step(1, kStep);
    EXPECT_EQ(copy.transform().position(), glm::vec3(7, 0, -2));
    EXPECT_EQ(follower.transform().position(), glm::vec3(7, 0, -2));
    // The plane banks 40 degrees, yet its child keeps the identity rotation in the world;
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    EXPECT_NEAR(std::abs(glm::dot(shadow.transform().rotation(), glm::quat(1, 0, 0, 0))), 1, 1e-5f);
    // The child takes the inverse of its parent's scale, 1 / 2, 1 / 4 and 1 / 1, so the two
    // multiply to 1 on each axis.
    EXPECT_EQ(keep.transform().localScale(), glm::vec3(0.5f, 0.25f, 1));

    ui.SetPaused(true);  // paused: the scale is left as it is
    scaled.transform().SetLocalScale({1, 1, 1});
    world.Step(1, kStep);
    // Unpaused, the parent's scale of 1 would give 1 here; the old values show the update was
    // skipped.
    EXPECT_EQ(keep.transform().localScale(), glm::vec3(0.5f, 0.25f, 1));
}

TEST_F(DecorTest, ChildrenAreHiddenAtStartAndSoundsGetAPitchNearTheirOwn) {
    auto& parent = Make<game::DisableChilds>();
    // Added after the parent has woken, so hiding them has to wait for the first frame.
    host::GameObject& a = world.Create("A", &parent.transform());
    host::GameObject& b = world.Create("B", &parent.transform());
    world.Step(1, kStep);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());

    for (int i = 0; i < 30; ++i) {
        auto& pitch = Make<game::RandomizeAudioPitch>([](host::GameObject& go, game::RandomizeAudioPitch&) {
            go.AddComponent<host::AudioSource>().Pitch = 1.5f;
        });
        world.Step(1, kStep);
        const float p = pitch.GetComponent<host::AudioSource>()->Pitch;
        // At most 0.1 either way from the 1.5 set before waking.
        EXPECT_GE(p, 1.4f);
        EXPECT_LE(p, 1.6f);
    }
}

}  // namespace

namespace {

// A shadow carried by a climbing plane stays on the sea and follows it across.
TEST(DecorSeaLevel, AShadowStaysOnTheSeaUnderAClimbingPlane) {
    test::TestWorld world;
    host::GameObject& plane = world.Create("Plane");
    // Dormant until Height is set, as in Make, which belongs to the fixture and cannot be used
    // here.
    host::GameObject& shadow = world.scene.CreateDormant("Shadow", &plane.transform());
    shadow.transform().SetLocalPosition({0, -16, 0});
    shadow.AddComponent<game::SeaLevel>().Height = -16.6f;
    world.scene.Awaken(shadow);
    world.Step();
    EXPECT_FLOAT_EQ(shadow.transform().position().y, -16.6f);
    plane.transform().SetPosition({12, 9, -3});  // climbs and moves on
    world.Step();
    // Carried by the parent alone it would have risen 9 units, to -7.6; only x and z follow the
    // plane.
    EXPECT_EQ(shadow.transform().position(), glm::vec3(12, -16.6f, -3));
}

}  // namespace

// The bosses' patterns: the dashing boss, the roller, the regenerating bosses and the weapon
// boxes of a boss fight.
#include "aircraft/FollowPlayer.hpp"
#include "combat/Boss4.hpp"
#include "combat/BossWeaponGenerator.hpp"
#include "combat/BossWorld.hpp"
#include "combat/EnemyBase.hpp"
#include "combat/MovingBoss.hpp"
#include "combat/RollerBoss.hpp"
#include "combat/boss2speed.hpp"
#include "decor/ContinuosRotation.hpp"
#include "host/core/Time.hpp"
#include "host/render/MeshRenderer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::BossWorld;

// ---- the dashing boss --------------------------------------------------------------------

class MovingBossTest : public ::testing::Test {
protected:
    // The object is created dormant so that its position and both gun groups are in place before
    // Awaken starts the boss. The position given here is also the one a new try goes back to.
    game::MovingBoss& Boss(glm::vec3 at) {
        host::GameObject& go = world.scene.CreateDormant("Boss");
        go.transform().SetPosition(at);
        auto& boss = go.AddComponent<game::MovingBoss>();
        for (int i = 0; i < 2; ++i) {
            host::GameObject& group = world.scene.CreateDormant("Guns" + std::to_string(i), &go.transform());
            boss.Shooters.push_back(&group);
        }
        world.scene.Awaken(go);
        return boss;
    }

    // GoogleTest builds a new fixture object for each test, so bosses, pause flags and elapsed
    // time do not carry over from one test to the next.
    BossWorld world;
};

// The two runs straddle the end of the wait: 3.45 s is still Wait and 3.55 s is Turn. By 3.85 s
// the turn must be over, so it has less than 0.4 s to finish.
TEST_F(MovingBossTest, WaitsThreeAndAHalfSecondsThenTurnsTowardThePlaneAndDashes) {
    game::MovingBoss& boss = Boss({18, 0, 5});
    const glm::vec3 start = boss.transform().position();
    world.Run(3.45f);
    EXPECT_EQ(boss.state(), game::MovingBoss::Wait);
    EXPECT_EQ(boss.transform().position(), start);
    world.Run(0.1f);
    EXPECT_EQ(boss.state(), game::MovingBoss::Turn);
    world.Run(0.3f);
    // This is an assertion because the speed and direction checks below mean nothing outside a
    // dash.
    ASSERT_EQ(boss.state(), game::MovingBoss::Dash);
    EXPECT_GE(boss.speeding(), 10);
    EXPECT_LE(boss.speeding(), 14);
    // Comparing with its own floor proves the speed is a whole number, so a dash runs at 10, 11,
    // 12, 13 or 14.
    EXPECT_EQ(boss.speeding(), std::floor(boss.speeding()));
    EXPECT_EQ(boss.turnCounter(), 1);
    const glm::vec3 before = boss.transform().position();
    world.Step();
    const glm::vec3 moved = boss.transform().position() - before;
    // The direction is taken from the position before the step, the point the move started from. A
    // dot product above 0.99 allows roughly 8 degrees of error.
    const glm::vec3 toPlane = glm::normalize(world.plane->transform().position() - before);
    EXPECT_GT(glm::dot(glm::normalize(moved), toPlane), 0.99f) << "it dashes at the plane";
}

TEST_F(MovingBossTest, TheBrakeChanceGrowsTenPointsADashAndIsCertainFromTheEighth) {
    struct Case {
        int dash;
        float chance;
    };
    // The values follow 0.3 + 0.1 x dash: the first dash gives 0.4, the fourth 0.7 and the seventh
    // 1.0. The eighth gives 1.1, so the result is not clamped to 1.
    for (const Case& c : {Case{1, 0.4f}, Case{2, 0.5f}, Case{4, 0.7f}, Case{7, 1.0f}, Case{8, 1.1f}})
        EXPECT_NEAR(game::MovingBoss::BrakeChance(c.dash), c.chance, 1e-6f) << c.dash;

    // 400 bosses, the same draw for each of them: about 40 % of first dashes end in a brake.
    std::vector<game::MovingBoss*> bosses;
    // The starting z cycles through -4 to 4, so the bosses turn toward the plane from nine
    // different places.
    for (int i = 0; i < 400; ++i) bosses.push_back(&Boss({18, 0, float(i % 9) - 4}));
    int braking = 0, dashing = 0;
    std::vector<bool> seen(bosses.size(), false);
    // Five seconds cover the 3.5 s wait and the short turn, which is why all 400 bosses are
    // expected to have begun a dash by the end.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        world.Step();
        for (std::size_t i = 0; i < bosses.size(); ++i) {
            const game::MovingBoss& b = *bosses[i];
            // Each boss counts once. Without the seen flag, each further frame of the same dash
            // would count again and later dashes, with their higher chances, would shift the
            // share.
            if (seen[i] || b.state() != game::MovingBoss::Dash) continue;
            seen[i] = true;  // its first frame of its first dash
            ++dashing;
            braking += b.stopOrNot() > 0 ? 1 : 0;
            // The value tells both whether and when: -1 means this dash has no brake, while a
            // brake is a positive number no greater than 3.
            EXPECT_TRUE(b.stopOrNot() == -1 || (b.stopOrNot() > 0 && b.stopOrNot() <= 3));
        }
    }
    EXPECT_EQ(dashing, 400);
    // With 400 draws at 0.4 the mean is 160 and the standard deviation about 9.8, so a margin of
    // 30 is roughly three deviations.
    EXPECT_NEAR(braking, 160, 30);
}

// State changes are found by comparing each boss with its state one frame earlier. The random
// dashes of 120 bosses over 30 s supply enough changes of each kind to check.
TEST_F(MovingBossTest, ABrakeEndsInShootingWhenNearlyStoppedOrOffTheInnerScreenAtAnySpeed) {
    std::vector<game::MovingBoss*> bosses;
    for (int i = 0; i < 120; ++i) bosses.push_back(&Boss({18, 0, float(i % 13) - 6}));
    std::vector<int> last(bosses.size(), game::MovingBoss::Wait);
    int stopped = 0, leaving = 0, shotsOver = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        world.Step();
        for (std::size_t i = 0; i < bosses.size(); ++i) {
            const game::MovingBoss& b = *bosses[i];
            // This catches the first frame of shooting. The turn counter must be back at 0 there,
            // so the brake chance starts growing from the beginning again.
            if (last[i] == game::MovingBoss::Brake && b.state() == game::MovingBoss::Shoot) {
                EXPECT_EQ(b.turnCounter(), 0);
                EXPECT_LE(b.stateTimer(), 0) << "shooting lasts 2 to 4 s";
                // Exactly one of the two gun groups may be active while the boss shoots; which one
                // it is does not matter here.
                int shown = 0;
                for (const host::GameObject* g : b.Shooters) shown += g->activeSelf() ? 1 : 0;
                EXPECT_EQ(shown, 1);
                // A brake has two ways to end. Either the speed has fallen below kStopped, or the
                // boss is outside the brake margin, in which case the speed may still be high.
                if (b.speeding() < game::MovingBoss::kStopped) ++stopped;
                else {
                    EXPECT_FALSE(b.OnScreen(game::MovingBoss::kBrakeMargin));
                    ++leaving;
                }
            }
            if (last[i] == game::MovingBoss::Shoot && b.state() == game::MovingBoss::Dash) {
                ++shotsOver;
                for (const host::GameObject* g : b.Shooters) EXPECT_FALSE(g->activeSelf());
                EXPECT_EQ(b.stopOrNot(), -1) << "no brake until it has left the screen and turned";
            }
            if (last[i] == game::MovingBoss::Brake && b.state() == game::MovingBoss::Brake)
                EXPECT_TRUE(b.OnScreen(game::MovingBoss::kBrakeMargin)) << "a brake off the inner screen ends";
            // The state is stored only after the three checks, since they all need the previous
            // frame's value.
            last[i] = b.state();
        }
    }
    // The expectations in the loop run only when a change occurs, so these minimums keep the test
    // from passing without having checked anything.
    EXPECT_GT(stopped, 10);
    EXPECT_GT(leaving, 10);
    EXPECT_GT(shotsOver, 10);
}

// The first pass of the loop holds the boss with the pause, the second with the boom time.
// Position and state timer must both stand still, as a timer that ran on would cut the dash short
// afterwards.
TEST_F(MovingBossTest, StandsStillWhilePausedOrFrozenAndStartsAfreshOnANewTry) {
    game::MovingBoss& boss = Boss({18, 0, 0});
    world.Run(4);
    ASSERT_EQ(boss.state(), game::MovingBoss::Dash);
    for (int hold = 0; hold < 2; ++hold) {
        if (hold == 0) world.ui->SetPaused(true);
        else world.ui->SetBoomTime(true);
        const glm::vec3 at = boss.transform().position();
        const float timer = boss.stateTimer();
        world.Run(1);
        EXPECT_EQ(boss.transform().position(), at);
        EXPECT_FLOAT_EQ(boss.stateTimer(), timer);
        // Both flags are cleared, so the second pass tests the boom time alone and the boss can
        // move again after the loop.
        world.ui->SetPaused(false);
        world.ui->SetBoomTime(false);
    }
    // Half a second more of movement takes the boss away from its start, so the check of the
    // restored position can fail if the reset does nothing.
    world.Run(0.5f);
    // Switching the object off and on again stands for a new try. State, position and rotation
    // must all come back, not just the state.
    boss.gameObject().SetActive(false);
    boss.gameObject().SetActive(true);
    EXPECT_EQ(boss.state(), game::MovingBoss::Wait);
    EXPECT_EQ(boss.transform().position(), glm::vec3(18, 0, 0));
    EXPECT_EQ(boss.transform().rotation(), glm::quat(1, 0, 0, 0));
}

// ---- the roller --------------------------------------------------------------------------

class RollerBossTest : public ::testing::Test {
protected:
    // All links are set while the object is dormant, so Awaken sees a complete roller. The two
    // rotators differ in spin (2 and 3) and in scale multiplier (1.5 and 2.5), so a mix-up between
    // their indices shows.
    game::RollerBoss& Roller() {
        host::GameObject& go = world.scene.CreateDormant("Roller");
        go.transform().SetPosition({18, 0, 0});
        auto& base = go.AddComponent<game::EnemyBase>();
        base.Health = 200;
        base.PlaneRenderer = &go.AddComponent<host::MeshRenderer>();  // the warning blinks it
        auto& roller = go.AddComponent<game::RollerBoss>();
        roller.BossBase = &base;
        for (int i = 0; i < 2; ++i) {
            host::GameObject& part = world.scene.CreateDormant("Rotator" + std::to_string(i), &go.transform());
            auto& spin = part.AddComponent<game::ContinuosRotation>();
            spin.rotationVector = {0, 2.0f + float(i), 0};
            roller.Rotators.push_back(&spin);
            roller.RotatorScaleMultiplier.push_back(1.5f + float(i));
            host::GameObject& marker = world.scene.CreateDormant("Spawn" + std::to_string(i), &go.transform());
            // The markers lie on opposite sides at z -5 and 5. The reinforcement test measures the
            // random offset from these same places, so the two must be changed together.
            marker.transform().SetLocalPosition({-3, 0, i == 0 ? -5.0f : 5.0f});
            roller.SpawnPoints.push_back(&marker.transform());
        }
        roller.SpawnVihus = {host::TemplateRef{"BasicDrone"}};
        world.scene.Awaken(go);
        return roller;
    }

    BossWorld world;
};

// The runs add up to a timeline: rest until about 5 s, growth until about 8 s, warning until about
// 9.5 s and rolling until about 12.5 s. Each boundary is checked shortly before and after, so
// changing one duration moves all later checks.
TEST_F(RollerBossTest, RestsGrowsWarnsAndRollsThenShrinksAndSpawnsOrReverses) {
    game::RollerBoss& roller = Roller();
    world.Run(4.95f);
    EXPECT_EQ(roller.state(), game::RollerBoss::Rest);
    world.Run(0.1f);
    EXPECT_EQ(roller.state(), game::RollerBoss::Grow);
    world.Run(1.5f);
    // The scale goes from 1 toward the multiplier 1.5 by 0.33 of the way per second. After 1.5 s
    // that is 1 + 0.5 x 0.495 = 1.2475; the tolerance covers a few frames.
    EXPECT_NEAR(roller.Rotators[0]->transform().localScale().x, 1 + 0.5f * 0.33f * 1.5f, 0.02f);
    world.Run(1.55f);
    ASSERT_EQ(roller.state(), game::RollerBoss::Warn) << "this seed's cycle warns, as 99.5 % do";
    EXPECT_GT(roller.BossBase->blinkTimer(), 0);
    // The second rotator has the multiplier 2.5, so 3 s of growth give 1 + 1.5 x 0.99 = 2.485,
    // just short of the full size.
    EXPECT_NEAR(roller.Rotators[1]->transform().localScale().x, 1 + 1.5f * 0.99f, 0.02f);
    world.Run(1.4f);
    EXPECT_EQ(roller.state(), game::RollerBoss::Warn);
    world.Run(0.2f);
    EXPECT_EQ(roller.state(), game::RollerBoss::Roll);
    world.Run(2.8f);
    EXPECT_EQ(roller.state(), game::RollerBoss::Roll);
    world.Run(0.25f);
    // The branch after the roll is drawn at random, so either outcome is accepted here; the next
    // test measures how often each occurs.
    EXPECT_TRUE(roller.state() == game::RollerBoss::ShrinkAndSpawn || roller.state() == game::RollerBoss::Reverse);
}

// Many rollers through many cycles: the branch chances, the two reinforcements of each
// shrink at the markers, the reversal's spin, and the shrink back to the designed size.
TEST_F(RollerBossTest, TheCycleBranchesAtItsChancesAndEachShrinkSpawnsTwo) {
    std::vector<game::RollerBoss*> rollers;
    for (int i = 0; i < 60; ++i) {
        rollers.push_back(&Roller());
        rollers.back()->SpawnVihus = {host::TemplateRef{"ScorePopUp"}};  // a light stand-in for enemies
    }
    std::vector<int> last(rollers.size(), game::RollerBoss::Rest);
    std::vector<glm::vec3> spinBefore(rollers.size());
    std::vector<int> beforeReverse(rollers.size(), -1);
    std::vector<glm::vec3> spinAtReverse(rollers.size());
    int grows = 0, warns = 0, rolls = 0, shrinks = 0, reversalsAfterRoll = 0, restsAfterShrink = 0,
        reversalsAfterShrink = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        // The spin is copied before the step because the step may change both state and spin. This
        // copy is the last value the rotator had under the old state.
        for (std::size_t i = 0; i < rollers.size(); ++i) spinBefore[i] = rollers[i]->Rotators[0]->rotationVector;
        world.Step();
        for (std::size_t i = 0; i < rollers.size(); ++i) {
            game::RollerBoss& r = *rollers[i];
            const int from = last[i], to = r.state();
            // The new state is stored before the early exit, so each change is handled once, in
            // the frame it happens.
            last[i] = to;
            if (from == to) continue;
            EXPECT_EQ(r.lastState(), from);
            if (from == game::RollerBoss::Grow) {
                ++grows;
                warns += to == game::RollerBoss::Warn ? 1 : 0;
            }
            // Rolls are counted on leaving the state. A reversal entered from a roll leads back to
            // rolling, so one cycle can add several rolls, and the shares below are per roll, not
            // per cycle.
            if (from == game::RollerBoss::Roll) {
                ++rolls;
                if (to == game::RollerBoss::Reverse) {
                    ++reversalsAfterRoll;
                    // On the frame the reversal begins the spin must still be unchanged; the blend
                    // only starts from there.
                    EXPECT_EQ(r.Rotators[0]->rotationVector, spinBefore[i]);
                }
            }
            if (from == game::RollerBoss::ShrinkAndSpawn) {
                ++shrinks;
                restsAfterShrink += to == game::RollerBoss::Rest ? 1 : 0;
                reversalsAfterShrink += to == game::RollerBoss::Reverse ? 1 : 0;
                // The second rotator grew the most, so it shows best whether the shrink really
                // ends at the designed scale of 1.
                EXPECT_NEAR(r.Rotators[1]->transform().localScale().x, 1, 1e-3f);
                EXPECT_TRUE(r.SpawnPoints[0]->gameObject().activeSelf());
            }
            if (to == game::RollerBoss::Reverse) {
                // Both the state the reversal came from and the spin it started with are kept
                // until it ends: the first decides where it must lead, the second is the v of the
                // ratio.
                beforeReverse[i] = from;
                spinAtReverse[i] = spinBefore[i];
            }
            if (from == game::RollerBoss::Reverse) {
                // The blend's fraction grows by 0.33 a second: just over 0.99 of the way from v to
                // -v when the 3 s are up, which is about -0.98 v.
                const float ratio = r.Rotators[0]->rotationVector.y / spinAtReverse[i].y;
                // Blending from v to -v by a fraction f gives v(1 - 2f), so f = 0.99 yields -0.98
                // v. The lower bound of -1 catches a blend that overshoots.
                EXPECT_LE(ratio, -0.98f);
                EXPECT_GE(ratio, -1.0f);
                // A reversal resumes the cycle where it broke in: after a shrink it goes to rest,
                // after a roll it goes back to rolling.
                EXPECT_EQ(to, beforeReverse[i] == game::RollerBoss::ShrinkAndSpawn ? game::RollerBoss::Rest
                                                                                    : game::RollerBoss::Roll);
            }
        }
    }
    int spawned = 0;
    for (const game::RollerBoss* r : rollers) spawned += static_cast<int>(r->spawned().size());
    // The shares need a large sample, so the test stops here if too few cycles ran.
    ASSERT_GT(grows, 200);
    // About one growth in 200 skips the warning, so a few misses are normal; four are allowed.
    EXPECT_GE(warns, grows - 4);
    EXPECT_NEAR(float(shrinks) / float(rolls), 0.75f, 0.08f);
    EXPECT_NEAR(float(reversalsAfterRoll) / float(rolls), 0.25f, 0.08f);
    EXPECT_NEAR(float(restsAfterShrink) / float(shrinks), 0.75f, 0.08f);
    // The two counts must add up exactly, which proves that a shrink leads to no third state.
    EXPECT_EQ(restsAfterShrink + reversalsAfterShrink, shrinks);
    // The spawned list keeps growing over a roller's cycles, so its final size can be compared
    // with the total number of shrinks.
    EXPECT_EQ(spawned, 2 * shrinks);
}

TEST_F(RollerBossTest, ReinforcementsAppearAtTheMarkersAndGoOnANewTry) {
    game::RollerBoss& roller = Roller();
    // The loop stops at the first reinforcements, or after 60 s if none come. Both must then be
    // present in the same frame, as the size check requires.
    for (int frame = 0; frame < 60 * 60 && roller.spawned().empty(); ++frame) world.Step();
    ASSERT_EQ(roller.spawned().size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const host::GameObject& enemy = *roller.spawned()[k];
        EXPECT_EQ(enemy.transform().parent(), &roller.transform());
        EXPECT_EQ(enemy.transform().position(), roller.SpawnPoints[k]->position());
        // The marker itself is moved by a random offset before use, from -0.5 to 2 in x and up to
        // 1.5 either way in z. Subtracting its designed place leaves just that offset.
        const glm::vec3 offset = roller.SpawnPoints[k]->localPosition() - glm::vec3(-3, 0, k == 0 ? -5 : 5);
        EXPECT_GE(offset.x, -0.5f);
        EXPECT_LE(offset.x, 2);
        EXPECT_GE(offset.z, -1.5f);
        EXPECT_LE(offset.z, 1.5f);
    }
    // The reference is copied out before the roller is switched off, so the check does not depend
    // on what remains in the list. It tests false once its object is gone.
    const host::Ref<host::GameObject> first = roller.spawned()[0];
    roller.gameObject().SetActive(false);
    world.Step();
    EXPECT_FALSE(first) << "the reinforcements of a finished try are removed";
    roller.gameObject().SetActive(true);
    EXPECT_EQ(roller.state(), game::RollerBoss::Rest);
    // The second rotator was designed with spin 2 + 1 = 3, so a new try must undo any reversal of
    // the last one.
    EXPECT_EQ(roller.Rotators[1]->rotationVector, glm::vec3(0, 3, 0));
}

// ---- regenerating bosses -----------------------------------------------------------------

class RegenTest : public ::testing::Test {
protected:
    // The object is still dormant on return: the caller adds its own components, links them to the
    // base and then calls Awaken. The running number keeps names apart when one test makes several
    // bosses.
    game::EnemyBase& Base(float health) {
        host::GameObject& go = world.scene.CreateDormant("Boss" + std::to_string(++made));
        go.transform().SetLocalPosition({10, 0, 3});
        auto& base = go.AddComponent<game::EnemyBase>();
        base.IsBoss = true;
        base.Health = health;
        return base;
    }

    BossWorld world;
    int made = 0;
};

// The cases sit around the limit: 75 still heals, 80 does not, and a heal stops at 76 from
// wherever it began. At 80 the heal time is still used up, as the timer restarts at 40 there too.
TEST_F(RegenTest, Boss4HealsAtItsTimesOnlyWhenAtSeventyFiveOrLess) {
    struct Case {
        float health;
        float healed;
    };
    for (const Case& c : {Case{70, 76}, Case{80, 80}, Case{75, 76}, Case{20, 76}}) {
        game::EnemyBase& base = Base(200);
        auto& regen = base.gameObject().AddComponent<game::Boss4>();
        regen.boss = &base;
        world.scene.Awaken(base.gameObject());
        // The health is set after waking at 200, so the case's value acts as damage taken and not
        // as the boss's starting health.
        base.Health = c.health;
        world.Run(49.9f);
        EXPECT_EQ(base.Health, c.health) << "nothing before 50 s";
        // Healing adds one point a frame, so from 20 it needs 56 frames, or 0.93 s. The wait grows
        // with the missing health, and 0.2 s covers crossing the 50 s mark.
        world.Run(0.2f + (76 - c.health) / 60.0f);
        EXPECT_EQ(base.Health, c.healed) << c.health;
        EXPECT_FALSE(regen.regenDone);
        EXPECT_NEAR(regen.timeToRegen, 40, 0.2f + (76 - c.health) / 60.0f) << c.health;
        base.Health = 60;
        world.Run(39);
        EXPECT_EQ(base.Health, 60) << "the next time is 40 s later";
        world.Run(1.5f);
        EXPECT_EQ(base.Health, 76);
        // The finished boss is switched off so that it does not stay active in the world during
        // the next case.
        base.gameObject().SetActive(false);
    }
}

TEST_F(RegenTest, Boss4HoldsWhilePausedAndANewTryWaitsFiftySecondsAgain) {
    game::EnemyBase& base = Base(70);
    auto& regen = base.gameObject().AddComponent<game::Boss4>();
    regen.boss = &base;
    world.scene.Awaken(base.gameObject());
    world.Run(30);
    world.ui->SetPaused(true);
    world.Run(30);
    // Thirty active seconds take 50 down to 20; the thirty paused ones must take nothing, or the
    // time would have run out.
    EXPECT_NEAR(regen.timeToRegen, 20, 0.05f);
    world.ui->SetPaused(false);
    base.gameObject().SetActive(false);
    base.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(regen.timeToRegen, 50);
}

// The order matters: both shields up, then one down, then none, with speed and health expected to
// change only in the last stage. A shield counts as down when its object is inactive.
TEST_F(RegenTest, Boss2SpeedsUpAndHealsOnlyOnceEveryShieldIsDown) {
    world.plane->Ship = &world.plane->transform();  // what the pursuit chases
    game::EnemyBase& base = Base(90);
    auto& follow = base.gameObject().AddComponent<game::FollowPlayer>();
    follow.ObjectSpeed = 1;
    auto& step = base.gameObject().AddComponent<game::boss2speed>();
    step.followscript = &follow;
    step.boss = &base;
    for (int i = 0; i < 2; ++i) step.shields.push_back(&world.Create("Shield" + std::to_string(i)));
    world.scene.Awaken(base.gameObject());

    world.Run(5);
    EXPECT_FLOAT_EQ(follow.ObjectSpeed, 1);
    EXPECT_EQ(base.Health, 90);
    step.shields[0]->SetActive(false);
    world.Run(5);
    EXPECT_FLOAT_EQ(follow.ObjectSpeed, 1) << "one shield still stands";
    step.shields[1]->SetActive(false);
    world.Step(5);
    const float fixedStep = world.engine.time().fixedDeltaTime();
    // Each frame adds one fixed time step to the speed and one point to the health, so five frames
    // give 90 + 5 = 95.
    EXPECT_NEAR(follow.ObjectSpeed, 1 + 5 * fixedStep, 1e-4f);
    EXPECT_EQ(base.Health, 95);
    world.Step(10);
    // Ten more frames could reach 105, but the growth ends on the first value above 100, so the
    // health stays at 101.
    EXPECT_EQ(base.Health, 101);
    EXPECT_TRUE(step.speedSet);
    const float speed = follow.ObjectSpeed;
    world.Run(2);
    EXPECT_FLOAT_EQ(follow.ObjectSpeed, speed) << "the step is finished for good";
    EXPECT_EQ(base.Health, 101);

    EXPECT_LT(base.transform().localPosition().x, 10) << "it has chased the plane";

    base.gameObject().SetActive(false);
    base.gameObject().SetActive(true);
    // The new try must give back the speed of 1 and clear the finished flag; otherwise the boss
    // would start fast and never step up again.
    EXPECT_FALSE(step.speedSet);
    EXPECT_FLOAT_EQ(follow.ObjectSpeed, 1);
    EXPECT_EQ(base.transform().localPosition(), glm::vec3(10, 0, 3)) << "a new try starts at the designed place";
}

TEST_F(RegenTest, Boss2PursuitStopsGrowingJustOverTwo) {
    game::EnemyBase& base = Base(150);
    auto& follow = base.gameObject().AddComponent<game::FollowPlayer>();
    auto& step = base.gameObject().AddComponent<game::boss2speed>();
    step.followscript = &follow;
    step.boss = &base;
    world.scene.Awaken(base.gameObject());
    world.Step();
    EXPECT_TRUE(step.speedSet) << "healthy and shieldless: one step";
    // The finished step is reopened by hand close to the limit. From a health of 40, reaching 101
    // would take 61 frames, so within these 2 s it is the limit on the speed, not the health, that
    // stops the growth after one frame.
    follow.ObjectSpeed = 1.99f;
    step.speedSet = false;
    base.Health = 40;
    world.Run(2);
    EXPECT_NEAR(follow.ObjectSpeed, 1.99f + world.engine.time().fixedDeltaTime(), 1e-4f)
        << "one step past 2, then no more";
}

// ---- weapon boxes ------------------------------------------------------------------------

TEST(BossWeaponGeneratorTest, ReleasesAtMostFiveBoxesTenToThirtySecondsApartUntilReset) {
    BossWorld world;
    host::GameObject& go = world.scene.CreateDormant("Generator");
    auto& generator = go.AddComponent<game::BossWeaponGenerator>();
    generator.SpecialWeaponBoxTemplate.name = "Crate";
    world.scene.Awaken(go);
    world.Step();
    // The loop below indexes this list with the number of boxes released, so the test must not go
    // on with fewer than five.
    ASSERT_EQ(generator.spawnShooters().size(), 5u);
    auto shownBoxes = [&] {
        int n = 0;
        for (const host::GameObject* box : generator.spawnShooters()) n += box->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shownBoxes(), 0);
    EXPECT_GE(generator.timer(), 10);
    EXPECT_LE(generator.timer(), 30);

    float last = 0, elapsed = 0;
    int released = 0;
    // Five gaps of at most 30 s end by 150 s. The remaining 50 s are longer than the longest gap,
    // so a sixth release would show.
    for (int frame = 0; frame < 60 * 200; ++frame) {
        world.Step();
        elapsed += test::TestWorld::kFrame;
        if (generator.index() == released) continue;
        // The index may rise by only one in a frame, which keeps the gap measured below that of a
        // single box.
        ASSERT_EQ(generator.index(), released + 1);
        EXPECT_GE(elapsed - last, 10 - 0.02f);
        EXPECT_LE(elapsed - last, 30 + 0.05f);
        // The count has not been raised yet, so it is still the list index of the box just
        // released.
        const glm::vec3 p = generator.spawnShooters()[static_cast<std::size_t>(released)]->transform().localPosition();
        EXPECT_EQ(p.x, 33);
        EXPECT_LE(std::abs(p.z), 7);
        last = elapsed;
        ++released;
    }
    EXPECT_EQ(released, 5);
    EXPECT_EQ(generator.index(), 5);

    // The pause comes before the reset, so the 40 s that follow, longer than any gap, can release
    // a box only if the clock ignores the pause.
    world.ui->SetPaused(true);
    generator.Reset();
    EXPECT_EQ(shownBoxes(), 0);
    EXPECT_EQ(generator.index(), 0);
    world.Run(40);
    EXPECT_EQ(generator.index(), 0) << "the clock holds while paused";
}

}  // namespace

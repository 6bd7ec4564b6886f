// The shipped enemy templates, spawned on their own: every enemy in them owns the body it hides
// on death, the twin-shield boss keeps its body while its shields fall, and every boss fires.
#include "combat/EnemyBase.hpp"
#include "combat/EnemyFireWorld.hpp"
#include "combat/MovingBoss.hpp"
#include "host/data/Content.hpp"
#include "host/data/Spawn.hpp"
#include "host/render/MeshRenderer.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Mentions(const host::Content::Json& j, const std::string& type) {
    if (j.is_object()) {
        auto t = j.find("type");
        if (t != j.end() && t->is_string() && t->get<std::string>() == type) return true;
        for (const auto& [key, value] : j.items())
            if (Mentions(value, type)) return true;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (Mentions(value, type)) return true;
    }
    return false;
}

bool Within(const host::Transform* t, const host::Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

// An enemy's death hides its Ship, so a Ship outside the enemy's own object hides parts of some
// other enemy (in a template, a path names objects from the copy's root, not from the enemy).
TEST(EnemyTemplates, EveryEnemyOwnsTheBodyItHidesOnDeath) {
    test::TestWorld w;
    host::Content& content = w.engine.Get<host::Content>();
    int enemies = 0;
    for (const host::Content::Template& t : content.templates()) {
        if (!Mentions(t.description, "EnemyBase")) continue;
        SCOPED_TRACE(t.name + " in " + t.file);
        host::GameObject* copy = host::Spawn(host::TemplateRef{t.name}, w.scene);
        ASSERT_NE(copy, nullptr);
        std::vector<game::EnemyBase*> found = copy->GetComponentsInChildren<game::EnemyBase>(true);
        for (game::EnemyBase* e : found) {
            SCOPED_TRACE(e->gameObject().name());
            ++enemies;
            ASSERT_NE(e->Ship, nullptr);
            EXPECT_TRUE(Within(e->Ship, e->transform())) << "Ship is \"" << e->Ship->gameObject().name()
                                                         << "\", outside the enemy's object";
            if (e->PlaneRenderer) {
                EXPECT_TRUE(Within(&e->PlaneRenderer->transform(), *e->Ship)) << "PlaneRenderer";
            }
            if (e->HitEffect) {
                EXPECT_TRUE(Within(&e->HitEffect->transform(), *e->Ship)) << "HitEffect";
            }
        }
        host::DestroyImmediate(*copy);
    }
    EXPECT_GT(enemies, 5) << "the enemy templates were found";
}

TEST(TwinShieldBoss, AFallenShieldLeavesTheBossAndTheOtherShieldStanding) {
    struct Case {
        const char* name;
        std::vector<int> killed;  // shield numbers, in this order
    };
    const Case cases[] = {
        {"the first shield", {0}},
        {"the second shield", {1}},
        {"both, second first", {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        host::GameObject* boss = host::Spawn(host::TemplateRef{"TwinShieldBoss"}, w.scene);
        ASSERT_NE(boss, nullptr);
        auto* body = boss->GetComponent<game::EnemyBase>();
        ASSERT_NE(body, nullptr);
        game::EnemyBase* shields[2] = {};
        for (int i = 0; i < 2; ++i) {
            host::Transform* s = boss->transform().Find("Ship/Shield" + std::to_string(i));
            ASSERT_NE(s, nullptr);
            shields[i] = s->gameObject().GetComponent<game::EnemyBase>();
            ASSERT_NE(shields[i], nullptr);
        }
        w.Step();
        bool dead[2] = {false, false};
        for (int i : c.killed) {
            shields[i]->DestroyEnemy();
            dead[i] = true;
            w.Step();
        }
        w.Step();
        EXPECT_FALSE(body->Destroyed);
        EXPECT_TRUE(body->Ship->gameObject().activeInHierarchy()) << "the boss's body is still there to hit";
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE("shield " + std::to_string(i));
            EXPECT_EQ(shields[i]->Destroyed, dead[i]);
            EXPECT_EQ(shields[i]->Ship->gameObject().activeInHierarchy(), !dead[i]);
        }
    }
}

// Each boss kind, placed in a boss wave on screen above the plane, fires its weapons within
// half a minute of fighting; the dasher fires only while it stands in its shooting state.
TEST(BossTemplates, EveryBossFires) {
    const char* const bosses[] = {"IronWallBoss", "TwinShieldBoss", "RollerBoss", "HydraBoss", "DasherBoss"};
    for (const char* name : bosses) {
        SCOPED_TRACE(name);
        test::EnemyFireWorld world(true);
        world.wave->Wave.IsBoss = true;  // stays put, as a boss wave does
        host::GameObject* boss = host::Spawn(host::TemplateRef{name}, world.wave->transform());
        ASSERT_NE(boss, nullptr);
        boss->transform().SetLocalPosition({test::EnemyFireWorld::XAtHeight(0.75f), 0, 0});
        const std::vector<game::EnemyShoot*> weapons = boss->GetComponentsInChildren<game::EnemyShoot>(true);
        ASSERT_FALSE(weapons.empty());
        for (const game::EnemyShoot* w : weapons) ASSERT_NE(w->enemy(), nullptr) << "every weapon has its enemy";
        const auto* dasher = boss->GetComponentInChildren<game::MovingBoss>(true);
        int fired = 0, outsideShooting = 0;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            world.Step();
            int now = 0;
            for (const game::EnemyShoot* w : weapons) now += w->shotsFired();
            if (now > fired && dasher && dasher->state() != game::MovingBoss::Shoot) ++outsideShooting;
            fired = now;
        }
        EXPECT_GT(fired, 0);
        EXPECT_EQ(outsideShooting, 0);
    }
}

}  // namespace

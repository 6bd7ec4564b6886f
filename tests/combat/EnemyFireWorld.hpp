#pragma once
// The combat scene with enemy fire in it: the plane gets its shooter (so hits are counted in
// the wave controller's StageHitCounter), three shields and optionally a body collider, and enemies get
// weapons firing copies of the shipped projectile templates.
#include "aircraft/GunController.hpp"
#include "aircraft/ShooterTester.hpp"
#include "combat/CombatWorld.hpp"
#include "combat/EnemyShoot.hpp"
#include "combat/ScreenCheck.hpp"
#include "host/render/MeshRenderer.hpp"

#include <functional>

namespace test {

class EnemyFireWorld : public CombatWorld {
public:
    explicit EnemyFireWorld(bool planeBody = false, unsigned seed = 12345) : CombatWorld(seed) {
        host::GameObject& gunsGo = scene.CreateDormant("Guns");
        guns = &gunsGo.AddComponent<game::GunController>();
        scene.Awaken(gunsGo);
        guns->ItemsUpgrade = 3;  // three shields: a hit does not end the try
        host::GameObject& shooterGo = scene.CreateDormant("Shooter", &player->transform());
        shooter = &shooterGo.AddComponent<game::ShooterTester>();
        scene.Awaken(shooterGo);
        player->Shooter = shooter;
        if (planeBody) {
            auto& body = player->Ship->gameObject().AddComponent<host::SphereCollider>();
            body.isTrigger = true;
            body.radius = 0.9f;
        }
    }

    // The world x at which a point on the play field shows at viewport height `height`.
    static float XAtHeight(float height) {
        float lo = -100, hi = 100;
        for (int i = 0; i < 60; ++i) {
            const float mid = (lo + hi) / 2;
            (game::ScreenCheck::ViewportHeight({mid, 0, 0}) < height ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }

    // An enemy named `name` with one weapon firing `bullet`, a blink renderer on its ship, and
    // the weapon's fields set by `configure` before the enemy wakes.
    game::EnemyShoot& ArmedEnemy(const std::string& name, glm::vec3 position,
                                 const std::function<void(game::EnemyShoot&)>& configure,
                                 const std::string& bullet = "EnemyBullet", bool boss = false) {
        game::EnemyShoot* weapon = nullptr;
        AddEnemy<game::EnemyBase>(name, position, 100, [&](game::EnemyBase& e) {
            e.IsBoss = boss;
            e.PlaneRenderer = &e.Ship->gameObject().AddComponent<host::MeshRenderer>();
            weapon = &e.gameObject().AddComponent<game::EnemyShoot>();
            weapon->bullet = host::TemplateRef{bullet};
            configure(*weapon);
        });
        return *weapon;
    }

    game::GunController* guns = nullptr;
    game::ShooterTester* shooter = nullptr;
};

}  // namespace test

#include "combat/ExplosionKiller.hpp"

#include "combat/EnemyBase.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/physics/Collider.hpp"

namespace game {

// Unlike a bullet, an explosion that leaves an enemy at exactly 0 health does not kill it.
void ExplosionKiller::OnTriggerEnter(host::Collider& col) {
    EnemyBase* enemy = col.gameObject().GetComponentInParent<EnemyBase>(true);
    if (!enemy || enemy->Destroyed) return;
    if (enemy->ExplosionTakesHealth) {
        enemy->Hit(kExplosionDamage);
        if (enemy->Health < 0) {
            enemy->DestroyEnemy();
            return;
        }
    }
    if (enemy->IsBoss) {
        if (col.gameObject().CompareTag(EnemyBase::kBossTag)) {
            enemy->Hit(kBossDamage);
            if (enemy->Health < 0) enemy->DestroyEnemy();
        }
        return;
    }
    if (!enemy->ExplosionTakesHealth) enemy->DestroyEnemy();
}

HOST_REGISTER_COMPONENT(ExplosionKiller);

}  // namespace game

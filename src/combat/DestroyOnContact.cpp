/*
 * Finds the enemy at or above the touched object and runs its death sequence whatever its health;
 * the Destroyed test prevents paying the rewards twice.
 */
#include "combat/DestroyOnContact.hpp"

#include "combat/EnemyBase.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/physics/Collider.hpp"

namespace game {

void DestroyOnContact::OnTriggerEnter(host::Collider& col) {
    EnemyBase* enemy = col.gameObject().GetComponentInParent<EnemyBase>(true);
    if (enemy && !enemy->Destroyed) enemy->DestroyEnemy();
}

HOST_REGISTER_COMPONENT(DestroyOnContact);

}  // namespace game

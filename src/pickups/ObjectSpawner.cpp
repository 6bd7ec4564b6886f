#include "pickups/ObjectSpawner.hpp"

#include "combat/EnemyBase.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/data/Spawn.hpp"
#include "levels/WaveDetails.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/CollectableCoin.hpp"
#include "run/RunFlags.hpp"

namespace game {

ObjectSpawner* ObjectSpawner::Instance = nullptr;

void ObjectSpawner::Bind(host::Fields& f) { f("Collectable", Collectable); }

void ObjectSpawner::Awake() {
    Instance = this;
    if (!Collectable) return;
    spawnShooters_.Reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        host::GameObject* coin = host::Spawn(Collectable, transform());
        if (!coin) return;  // unknown template: logged by Spawn
        coin->SetActive(false);
        spawnShooters_.Add(*coin);
    }
}

void ObjectSpawner::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ObjectSpawner::ShootCoin(const EnemyBase& enemy) {
    WaveDetails* wave = enemy.wave();
    ShootCoin(enemy.transform().position(), wave ? &wave->transform() : nullptr);
}

void ObjectSpawner::ShootCoin(glm::vec3 position, host::Transform* setParent) {
    if (RunPaused()) return;
    ++shots_;
    if (spawnShooters_.empty()) return;
    host::GameObject& coin = *spawnShooters_.Next();
    coin.SetActive(false);
    coin.transform().SetParent(setParent, true);
    coin.transform().SetPosition(position);
    coin.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    coin.transform().SetLocalScale(glm::vec3(1));
    const int level = SaveGame::Instance ? SaveGame::Instance->CurrentLevel : 0;
    if (auto* collectable = coin.GetComponent<CollectableCoin>()) collectable->ResetCoin(5 * (level / 5) + 5);
    coin.SetActive(true);
}

HOST_REGISTER_COMPONENT(ObjectSpawner);

}  // namespace game

#include "pickups/ObjectSpawner.hpp"

#include "combat/EnemyBase.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/data/Spawn.hpp"
#include "host/physics/Collider.hpp"
#include "levels/WaveDetails.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/CollectableCoin.hpp"
#include "run/RunFlags.hpp"

#include <algorithm>

namespace game {

ObjectSpawner* ObjectSpawner::Instance = nullptr;

void ObjectSpawner::Bind(host::Fields& f) {
    f("Collectable", Collectable);
    f("EnemyHitAudio", EnemyHitAudio);
}

void ObjectSpawner::Awake() {
    Instance = this;
    if (!Collectable) return;
    spawnShooters_.Reserve(kPoolSize);
    pops_.resize(kPoolSize);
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
    const auto slot = static_cast<std::size_t>(spawnShooters_.taken() - 1);
    auto* collectable = coin.GetComponent<CollectableCoin>();
    coin.SetActive(false);
    if (collectable && collectable->CoinCollider) collectable->CoinCollider->SetEnabled(false);
    coin.transform().SetParent(setParent, true);
    coin.transform().SetPosition(position);
    coin.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    coin.transform().SetLocalScale(glm::vec3(0));
    const int level = SaveGame::Instance ? SaveGame::Instance->CurrentLevel : 0;
    if (collectable) {
        collectable->ResetCoin(CoinValue(level));
        // ResetCoin makes it collectable; a popping coin is not until it settles.
        if (collectable->CoinCollider) collectable->CoinCollider->SetEnabled(false);
    }
    coin.SetActive(true);
    host::SequenceHandle& pop = pops_[slot];
    StopSequence(pop);  // a coin taken over mid-pop starts its pop again
    pop = StartSequence(Pop(&coin));
}

// Rises to 3.3 while growing to full size, then falls back to its resting height; only then
// is its collider switched on. Paused frames count too. A kill that drops a coin often comes
// in a physics step, whose time is the fixed step: the frame time is read a frame later.
host::Sequence ObjectSpawner::Pop(host::GameObject* coin) {
    co_await host::NextFrame{};
    const float step = kPopRate * time().deltaTime();
    host::Transform& t = coin->transform();
    float timer = 0;
    while (timer <= 1) {
        timer += step;
        glm::vec3 p = t.localPosition();
        p.y = std::min(kRiseHeight * timer, kRiseHeight);
        t.SetLocalPosition(p);
        t.SetLocalScale(glm::vec3(std::min(timer, 1.0f)));
        co_await host::NextFrame{};
    }
    t.SetLocalScale(glm::vec3(1));
    timer = 0;
    while (timer <= 1) {
        timer += step;
        glm::vec3 p = t.localPosition();
        p.y += (kRestHeight - p.y) * std::min(timer, 1.0f);
        t.SetLocalPosition(p);
        co_await host::NextFrame{};
    }
    glm::vec3 p = t.localPosition();
    p.y = kRestHeight;
    t.SetLocalPosition(p);
    if (auto* collectable = coin->GetComponent<CollectableCoin>(); collectable && collectable->CoinCollider)
        collectable->CoinCollider->SetEnabled(true);
}

HOST_REGISTER_COMPONENT(ObjectSpawner);

}  // namespace game

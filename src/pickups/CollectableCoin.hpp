#pragma once
#include "aircraft/Gun.hpp"
#include "host/core/Behaviour.hpp"

namespace host {
class Collider;
}

namespace game {

class CollectableDisappear;

// What a collectable is: a coin (dropped by enemies), a flying coin bundle or a special gun.
enum class CollectableType { Coin = 0, FlyingCoin = 1, Gun = 2 };

}  // namespace game

HOST_ENUM_NAMES(game::CollectableType, {"Coin", 0}, {"FlyingCoin", 1}, {"Gun", 2});

namespace game {

// Anything the plane collects by touching it. Coins and bundles go to the stage coin counter
// and the player's money; a gun pickup arms its special gun. Coins are drawn toward the plane
// by the magnet (reach 1 + 0.035 × the magnet value, 2 more on the magnet plane; flying kinds
// only within 0.3 of that), flying kinds travel down the screen by themselves, and a dropped
// coin that is not collected blinks and vanishes.
class CollectableCoin : public host::Behaviour {
public:
    static constexpr float MagnetMaxFollowSpeed = 5;
    static constexpr float kMagnetExtra = 2;
    static constexpr float kFlyingReach = 0.3f;
    static constexpr float kMagnetGain = 40;
    static constexpr float kMagnetFade = 10;
    static constexpr const char* kPickUpState = "CoinPickUp";

    int FlySpeed = 9;
    CollectableType Type = CollectableType::Coin;
    host::GameObject* Gfx = nullptr;
    host::GameObject* PickUpEffect = nullptr;
    CollectableDisappear* Disappear = nullptr;
    host::Collider* CoinCollider = nullptr;
    GunType ForcedGunType = GunType::Automatic;
    float magnetSpeed = 0;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(host::Collider& col) override;

    // Collectable again; -1 keeps the value (a gun pickup draws a new gun).
    void ResetCoin(int collectValue);
    // Vanishes without being collected.
    void Disabled();

    // The gun button a draw gives: by ForcedGunType, or at random for Automatic.
    int RandomGun();
    // The magnet's reach for this kind.
    float MagnetReach() const;

    int collectValue() const { return collectValue_; }
    bool collected() const { return hit_; }

private:
    void StopBlinker();

    bool hit_ = false;
    int collectValue_ = 1;
};

}  // namespace game

/*
 * Releases a prepared set of boxes one by one on a random countdown. Start fills the pool, Update
 * walks through it with index_, and Reset hides the boxes and returns to the first. Once index_
 * reaches kBoxCount nothing more is released until a Reset.
 */
#include "combat/BossWeaponGenerator.hpp"

#include "aircraft/Follow.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/data/Spawn.hpp"
#include "host/render/Screen.hpp"
#include "run/RunFlags.hpp"

namespace game {

void BossWeaponGenerator::Bind(host::Fields& f) {
    f("SpecialWeaponBoxTemplate", SpecialWeaponBoxTemplate);
    f("RandomTimerMin", RandomTimerMin);
    f("RandomTimerMax", RandomTimerMax);
}

float BossWeaponGenerator::DrawTimer() { return random().Range(RandomTimerMin, RandomTimerMax); }

void BossWeaponGenerator::Start() {
    timer_ = DrawTimer();
    spawnShooters_.clear();
    if (!SpecialWeaponBoxTemplate) return;
    spawnShooters_.reserve(kBoxCount);
    for (int i = 0; i < kBoxCount; ++i) {
        host::GameObject* box = host::Spawn(SpecialWeaponBoxTemplate, transform());
        // A failed spawn ends the filling, so the pool can hold fewer than kBoxCount boxes.
        if (!box) break;
        box->SetActive(false);
        spawnShooters_.push_back(box);
    }
}

void BossWeaponGenerator::Reset() {
    for (host::GameObject* box : spawnShooters_) box->SetActive(false);
    index_ = 0;
    timer_ = DrawTimer();
}

void BossWeaponGenerator::Update() {
    if (RunPaused() || index_ >= kBoxCount) return;
    timer_ -= time().deltaTime();
    if (timer_ >= 0) return;
    // A fresh wait replaces the old one; the small overshoot below zero is not carried over.
    timer_ = DrawTimer();
    const auto slot = static_cast<std::size_t>(index_);
    ++index_;
    // With a short pool the index still advances, so the missing slots use up their waits without
    // showing a box.
    if (slot >= spawnShooters_.size()) return;
    host::GameObject& box = *spawnShooters_[slot];
    const host::Screen& screen = engine().Get<host::Screen>();
    // The camera's own ratio is preferred; without a Follow instance it is worked out from the
    // screen size.
    const float ratio = Follow::Instance ? Follow::Instance->Ratio : Follow::RatioFor(screen.width, screen.height);
    const bool portrait = ratio > 0;
    box.transform().SetLocalPosition({portrait ? kAheadX : kAheadXFlat, 0, random().Range(-kLateralRange, kLateralRange)});
    box.SetActive(true);
}

HOST_REGISTER_COMPONENT(BossWeaponGenerator);

}  // namespace game

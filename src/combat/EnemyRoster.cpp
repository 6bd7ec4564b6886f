#include "combat/EnemyRoster.hpp"

#include <algorithm>

namespace game {

void EnemyRoster::Add(EnemyBase& enemy) {
    if (std::find(enemies_.begin(), enemies_.end(), &enemy) == enemies_.end()) enemies_.push_back(&enemy);
}

// Order does not matter to anyone: the last entry takes the place of the one removed.
void EnemyRoster::Remove(EnemyBase& enemy) {
    auto it = std::find(enemies_.begin(), enemies_.end(), &enemy);
    if (it == enemies_.end()) return;
    *it = enemies_.back();
    enemies_.pop_back();
}

}  // namespace game

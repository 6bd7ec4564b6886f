/*
 * Stores a collected star under a key built from its level root's name, and looks the same key up
 * on Start to hide a star taken earlier. Start tests only that the key exists, not the value
 * stored there. Without a LevelRoot the key is empty: the star can still be taken and counted, but
 * nothing is saved.
 */
#include "tilepath/Starba.hpp"

#include "host/core/Log.hpp"
#include "host/anim/Animator.hpp"
#include "host/core/Registry.hpp"
#include "persistence/GameDataController.hpp"
#include "tilepath/LevelRoot.hpp"
#include "tilepath/PathRunController.hpp"
#include "tilepath/Player.hpp"

#include <fmt/format.h>

namespace game {

void Starba::Bind(host::Fields& f) {
    PathPickup::Bind(f);
    f("pickUpAnimator", pickUpAnimator);
}

std::string Starba::StarKeyFor(const std::string& levelRootName) {
    return fmt::format("{0}_{1}", levelRootName, STAR_PREFIX);
}

std::string Starba::StarKey() const {
    const LevelRoot* root = GetComponentInParent<LevelRoot>(true);
    return root ? StarKeyFor(root->gameObject().name()) : std::string();
}

void Starba::Start() {
    const std::string key = StarKey();
    if (key.empty()) {
        log().Info("Starba on '{}': not under a LevelRoot; it cannot be kept", gameObject().name());
        return;
    }
    if (!GameDataController::Exists(key)) return;
    timer_ = 1;
    activated_ = true;
    // The parent is switched off, not just the star, so whatever else hangs under it disappears
    // too.
    if (host::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

void Starba::Activate(Player* player) {
    const std::string key = StarKey();
    if (!key.empty()) GameDataController::Save(true, key);
    PlayOwnAudio();
    PlayReached(pickUpAnimator);
    if (player && player->Controller) player->Controller->StarCollected();
}

HOST_REGISTER_COMPONENT(Starba);

}  // namespace game

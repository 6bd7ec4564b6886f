/*
 * Moves its object towards the plane found once in Start, by a capped step each frame. The target
 * is not looked up again, so a later change of the player's Ship is not followed.
 */
#include "aircraft/FollowPlayer.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/core/Engine.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "run/RunFlags.hpp"

namespace game {

HOST_REGISTER_COMPONENT(FollowPlayer);

void FollowPlayer::Bind(host::Fields& f) { f("ObjectSpeed", ObjectSpeed); }

void FollowPlayer::Start() {
    if (const PlayerRoot* player = engine().FindObjectOfType<PlayerRoot>(true)) target_ = player->Ship;
}

void FollowPlayer::Update() {
    if (RunPaused() || BoomTime()) return;
    const host::Transform* target = target_.get();
    if (!target) return;
    // Squared, so ObjectSpeed 3 gives 9 units a second and a negative speed still chases.
    const float step = ObjectSpeed * ObjectSpeed * time().deltaTime();
    transform().SetPosition(host::math::MoveTowards(transform().position(), target->position(), step));
}

}  // namespace game

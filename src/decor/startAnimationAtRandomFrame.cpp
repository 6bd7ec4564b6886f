/*
 * OnEnable picks the random speed and restarts the countdown; Update runs it down and afterwards
 * sets speed 1 on each frame, replacing speeds set elsewhere.
 */
#include "decor/startAnimationAtRandomFrame.hpp"

#include "host/anim/Animator.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"

namespace game {

void startAnimationAtRandomFrame::OnEnable() {
    anim = GetComponent<host::Animator>();
    if (anim) anim->Speed = static_cast<float>(random().Range(0, 2000));
    // Replaces whatever value the public field held.
    waitTime = 0.1f;
}

void startAnimationAtRandomFrame::Update() {
    if (waitTime > 0) {
        waitTime -= time().deltaTime();
        return;
    }
    if (anim) anim->Speed = 1;
}

HOST_REGISTER_COMPONENT(startAnimationAtRandomFrame);

}  // namespace game

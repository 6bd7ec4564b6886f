#include "levels/WaveDetails.hpp"

#include "combat/EnemyAnimationControl.hpp"
#include "combat/EnemyBase.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "levels/WaveController.hpp"
#include "pickups/Block.hpp"
#include "run/RunFlags.hpp"

namespace game {

void WaveDetails::Bind(host::Fields& f) {
    f("StartPosition", StartPosition);
    f("EndPosition", EndPosition);
    f("Wave", Wave);
}

void WaveDetails::SetupWave() {
    Wave.WaveRoot = &gameObject();
    Wave.Enemies = GetComponentsInChildren<EnemyBase>(true);
    Wave.Blocks = GetComponentsInChildren<Block>(true);
    gameObject().SetActive(false);
    ResetWave();
}

void WaveDetails::ResetWave() {
    gameObject().SetActive(false);
    ResetContents();
    // The root was just hidden, so this finds nothing; kept for a root shown again later.
    ResetShownAnimations();
}

void WaveDetails::StartWave() {
    transform().SetLocalPosition(StartPosition);
    ResetContents();
    // Only a wave started again while still on screen has shown animations here.
    ResetShownAnimations();
    gameObject().SetActive(true);
    nextActivated_ = false;
}

void WaveDetails::ResetContents() {
    for (EnemyBase* enemy : Wave.Enemies)
        if (enemy) enemy->Reset();
    for (Block* block : Wave.Blocks)
        if (block) block->Reset();
}

void WaveDetails::ResetShownAnimations() {
    shownAnimations_.clear();
    gameObject().GetComponentsInChildren(shownAnimations_, false);
    for (EnemyAnimationControl* anim : shownAnimations_) anim->Reset();
}

void WaveDetails::Update() {
    if (RunPaused() || WaveAppearing()) return;
    if (Wave.IsBoss) return;  // brought in by the controller's slide-in, then it stays put
    WaveController* waves = WaveController::Instance;
    if (!waves) return;

    const float freeze = BoomTime() ? 0.3f : 1.0f;
    transform().Translate({-waves->Speed * time().deltaTime() * freeze, 0, 0}, host::Space::Self);

    const float x = transform().localPosition().x;
    if (!nextActivated_ && x < 0) {
        nextActivated_ = true;
        ++waves->CurrentWaveCounter;
        waves->NextWave();
    }
    if (EndPosition.x >= transform().localPosition().x - 0.5f) gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(WaveDetails);

}  // namespace game

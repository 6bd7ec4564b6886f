/*
 * Drives a block that rolls tile by tile, by hanging it from one of four pivot objects and turning
 * that pivot a quarter turn. Start checks the pivots and resets the run; Update then runs each
 * frame: pause handling, a fall in progress, the tap, the roll, and last the ground check.
 * StartRotate prepares a roll, UpdateRotator turns and finishes it, then calls StartRotate again.
 * The parts share PivotID, Timer, DirSwapped and the block's parent, so the order in which the
 * block is unhung, moved and hung again matters throughout.
 */
#include "tilepath/Player.hpp"

#include "host/core/Log.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/core/Time.hpp"
#include "host/data/Spawn.hpp"
#include "host/input/Input.hpp"
#include "host/math/Math.hpp"
#include "host/physics/Collider.hpp"
#include "host/physics/PhysicsWorld.hpp"
#include "host/physics/Rigidbody.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/render/Screen.hpp"
#include "host/ui/EventSystem.hpp"
#include "persistence/GameDataController.hpp"
#include "tilepath/DirectionSwitchEffect.hpp"
#include "tilepath/PathCamera.hpp"
#include "tilepath/PathRunController.hpp"
#include "tilepath/PlayerCharacter.hpp"
#include "tilepath/Tile.hpp"
#include "tilepath/TrailEffect.hpp"

#include <algorithm>

namespace game {

namespace {
constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kDown{0, -1, 0};
constexpr float kHitEffectSeconds = 3;
constexpr float kDropShakeSeconds = 1;
constexpr glm::vec3 kReviveShake{-0.15f, 0, 0};
constexpr glm::vec3 kDropShake{-0.18f, 0, 0};
constexpr glm::vec3 kTrailDrop{0, 0.28f, 0};

float SnapToQuarter(float degrees) { return host::math::Round(degrees / 90.0f) * 90.0f; }
}  // namespace

void Player::Bind(host::Fields& f) {
    f("Pivots", Pivots);
    // The mask passes through an int and back, so whatever the field binding writes reaches
    // DropMask; the default 0xffffffff travels as -1.
    int mask = static_cast<int>(DropMask);
    f("DropMask", mask);
    DropMask = static_cast<std::uint32_t>(mask);
    f("DropAudio", DropAudio);
    f("cubeMaterial", cubeMaterial);
    f("SunGlasses", SunGlasses);
    f("EnemyHitEffect", EnemyHitEffect);
    f("Mesh", Mesh);
    f("CameraFollow", CameraFollow);
    f("Controller", Controller);
    f("AngleTreshold", AngleTreshold);
    f("Speed", Speed);
    f("WaitTimeMax", WaitTimeMax);
}

int Player::SwitchedPivot(int pivot) {
    static constexpr int kSwitched[4] = {2, 3, 0, 1};
    // The clamp keeps the table index in range: -1 is treated as pivot 0 and gives 2. Applying the
    // switch twice returns the pivot it started from.
    return kSwitched[std::clamp(pivot, 0, 3)];
}

glm::vec3 Player::PivotStep(int pivot) {
    switch (pivot) {
        case 0: return {-1, 0, 0};
        case 1: return {1, 0, 0};
        case 2: return {0, 0, -1};
        default: return {0, 0, 1};
    }
}

void Player::Start() {
    // PivotID indexes Pivots unchecked and pivot() is dereferenced without a null test, so the
    // component is disabled unless all four are usable.
    if (Pivots.size() != 4 || std::any_of(Pivots.begin(), Pivots.end(), [](const PivotRotator& p) { return !p.PivotTransform; })) {
        log().Error("Player on '{}': Pivots needs four entries, each with a PivotTransform; the block stays still",
                   gameObject().name());
        SetEnabled(false);
        return;
    }
    if (!Mesh) Mesh = GetComponent<host::MeshRenderer>();
    // Must be read before SetupCharacter, which may put the cube material on the mesh; this is
    // what the other characters get back.
    if (Mesh) startMaterial_ = Mesh->sharedMaterial();
    cubeMaterial_ = std::make_shared<host::Material>(cubeMaterial);
    MultiplierValue = 1;
    FirstRun = true;
    directionEffect_ = GetComponent<DirectionSwitchEffect>();
    effectShooter_ = GetComponent<TrailEffect>();
    rBody_ = GetComponent<host::Rigidbody>();
    // Taken before play changes them: Speed grows and WaitTimeMax shrinks during a run. SlowDown
    // uses StartSpeed as its floor, and Revive scales both.
    StartSpeed = Speed;
    StartWaitTimeMax = WaitTimeMax;
    // The parent is remembered because the block is moved under a pivot for each roll and has to
    // return here between rolls.
    BaseTransform = transform().parent();
    SetupCharacter(false);
    Reset(false);
}

void Player::SetupCharacter(bool playAudio) {
    const PlayerCharacter::Character* c = PlayerCharacter::Instance ? PlayerCharacter::Instance->GetCurrent() : nullptr;
    // Without a roster or a current character the block keeps its present look and sounds.
    if (!c) return;
    if (Mesh) {
        Mesh->SetMesh(c->CharacterMesh);
        if (c->Name == "Block")
            Mesh->SetMaterial(cubeMaterial_);
        else
            Mesh->SetSharedMaterial(startMaterial_);
    }
    disableGlasses_ = c->Name == "Whale";
    if (directionEffect_) {
        directionEffect_->Setup();
        directionEffect_->LeftSound = c->MoveLeftAudio;
        directionEffect_->RightSound = c->MoveRightAudio;
    }
    if (DropAudio) {
        DropAudio->Clip = c->DropAudio;
        if (playAudio) DropAudio->Play();
    }
}

// ---- reset ----------------------------------------------------------------------------

void Player::ClearAndReset() {
    if (GameDataController::Exists(kSavedKey)) GameDataController::Delete(kSavedKey);
    Reset(false);
}

void Player::Reset(bool) {
    endlessDropCounter_ = -1;
    endlessRandomCounter_ = 0;
    reviveCounter_ = 0;
    if (SunGlasses) SunGlasses->SetActive(false);
    EndOpened = false;
    MultiplierValue = 1;
    MultiplierCounter = 0;
    MultipliersInOneRun = 0;
    SlowDownCounter = 0;
    StepCounter = 0;
    // Nothing of the last run may reach into the next one: a pending teleport, a rotator's
    // forced turn or an open revive offer would act on the fresh block.
    teleportPosition_ = glm::vec3(0);
    RotatorPivotID = -1;
    BlockRotatorOnce = 0;
    Reviving = false;
    previousPosition_ = glm::vec3(0);
    SetFollowSpeed(kFollowSpeed);
    if (directionEffect_) directionEffect_->Reset();
    if (effectShooter_) effectShooter_->Reset();
    // Physics is switched off before the block is put back, so a body left falling by the last run
    // does not keep moving it.
    SetFree(false);
    FirstRun = true;
    Dropped = false;
    Rotate = false;
    Timer = 0;
    WaitTimer = 0;
    rollAngle_ = 0;
    DirSwapped = false;
    DirSwappedWaiting = false;
    if (Mesh) Mesh->SetEnabled(true);
    ResetBlockAndPivots();
    // Comes last, as it casts its ray from the block's restored position.
    FindStartDirection();
}

void Player::ResetBlockAndPivots() {
    // The block leaves its pivot first: its local zero must be measured from BaseTransform, and
    // resetting a pivot would otherwise carry the block along.
    transform().SetParent(BaseTransform, true);
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform().SetLocalPosition(glm::vec3(0));
    for (PivotRotator& p : Pivots) {
        p.PivotTransform->SetRotation(glm::quat(1, 0, 0, 0));
        p.PivotTransform->SetLocalPosition(p.StartPosition);
    }
}

void Player::FindStartDirection() {
    // The run starts to the left if there is ground one unit that way, otherwise back. Those two
    // pivots are each other's switch, so the first switch leads to the other one.
    if (Ground(transform().position() + glm::vec3(-1, 0, 0))) {
        PivotID = 0;
        if (directionEffect_) directionEffect_->Swap(true);
    } else {
        PivotID = 2;
    }
}

// ---- the frame ------------------------------------------------------------------------

bool Player::TapThisFrame() const {
    const host::Input& input = engine().Get<host::Input>();
    if (!input.GetMouseButtonDown(0)) return false;
    const host::Screen& screen = engine().Get<host::Screen>();
    // Guards the division below against a screen height of zero. On a screen 1000 high, a press at
    // 849 passes the next test and one at 850 does not.
    const float height = screen.height > 0 ? static_cast<float>(screen.height) : 1.0f;
    if (input.mousePosition().y / height >= kTopScreenShare) return false;
    return !engine().Get<host::EventSystem>().IsPointerOverGameObject(0);
}

void Player::Update() {
    const float dt = time().deltaTime();
    if (Controller && Controller->Paused()) {
        // Rewritten on each paused frame, so the countdown starts only once the pause ends. While
        // it runs, Update returns early and the whole block stands still, not just the taps.
        ResumeTimer = (Dropped || FirstRun) ? kResumeAtRest : (Rotate ? kResumeAfterRoll : kResumeAtRest);
        return;
    }
    if (ResumeTimer > 0) {
        ResumeTimer -= dt;
        return;
    }
    const bool tap = TapThisFrame();
    if (!disableGlasses_ && StepCounter > kSunGlassesSteps && SunGlasses && !SunGlasses->activeSelf())
        SunGlasses->SetActive(true);

    if (Dropped || Reviving) {
        // During a fall Timer is both the pivot's turning step and the clock for the end. At Speed
        // 45 and a fixed step of 0.02 it gains 0.9 per frame, so it passes 80 from zero in about
        // 89 frames.
        Timer += time().fixedDeltaTime() * Speed;
        TurnPivot();
        // -1 means idle. A drop or an enemy hit sets it to 0, and after the delay the colour
        // effect fires once and the value returns to -1.
        if (dropTimer_ != -1) {
            dropTimer_ += dt;
            if (dropTimer_ > kDropColourDelay) {
                dropTimer_ = -1;
                if (directionEffect_) directionEffect_->Drop();
            }
        }
        // An open revive offer holds the end back however far Timer has grown.
        if (!Reviving && Timer > kEndTimer && !EndOpened) EndOpened = true;
        return;
    }

    if (tap) {
        if (FirstRun) {
            FirstRun = false;
            // DirSwapped is false after a reset, so this first roll keeps the direction
            // FindStartDirection chose; with no wait it starts turning in this same frame.
            StartRotate(0);
        } else if (!DirSwapped && rollAngle_ < AngleTreshold) {
            // rollAngle_ is the angle still left, with 0 also meaning that the roll has not turned
            // yet. This case is the frame between the end of the wait and the first turn;
            // otherwise the switch is queued for the next StartRotate.
            if (rollAngle_ == 0 && BlockRotatorOnce <= 0 && Timer == 0 && WaitTimer < 0) {
                SwapDirectionNow();
            } else {
                DirSwapped = true;
                if (directionEffect_) directionEffect_->Swap(true);
            }
        } else if (BlockRotatorOnce <= 0 && rollAngle_ > AngleTreshold) {
            SwapDirectionNow();  // the roll has only just begun: it turns the new way at once
        }
    }
    UpdateRotator(tap);
    // Checked after the roll has moved, and also during the wait between rolls, since StartRotate
    // sets Rotate at once.
    if (IsRolling()) UpdateDrop();
}

void Player::TurnPivot() {
    host::Transform* p = pivot();
    const glm::quat goal = host::math::Euler(Pivots[PivotID].RotateAround);
    // Timer is the largest turn allowed per call, and it grows, so the roll speeds up as it goes.
    // With 0.9 added per frame the steps are 0.9, 1.8, 2.7 and so on, which add up to 90 degrees
    // in 14 frames.
    p->SetRotation(host::math::RotateTowards(p->rotation(), goal, Timer));
}

void Player::HangFrom(host::Transform* parent) { transform().SetParent(parent, true); }

void Player::StartRotate(float wait) {
    WaitTimer = wait;
    // A queued switch takes effect here. A turn forced by Rotator wins over the ordinary switch
    // and is used up, so the next switch is an ordinary one again.
    if (DirSwapped) {
        if (RotatorPivotID != -1) {
            PivotID = RotatorPivotID;
            RotatorPivotID = -1;
        } else {
            PivotID = SwitchedPivot(PivotID);
        }
    }
    DirSwapped = false;
    Timer = 0;
    if (BlockRotatorOnce > 0) --BlockRotatorOnce;
    // The zero vector means no teleport is pending. The jump is made between rolls, before the
    // block is hung and the target computed, so both start from the new place.
    if (teleportPosition_ != glm::vec3(0)) {
        BaseTransform->SetPosition(teleportPosition_);
        teleportPosition_ = glm::vec3(0);
        ResetBlockAndPivots();
        SetFollowSpeed(kTeleportFollowSpeed);
    }
    HangFrom(pivot());
    // SwapDirectionNow puts the pivot back to this rotation when it abandons the roll.
    tempRotatiom_ = pivot()->rotation();
    rollAngle_ = 0;
    rollStarted_ = false;
    // For example, a block at x = 2 rolling about pivot 0 gets a target at x = 1, with y and z
    // unchanged.
    targetPosition_ = transform().position() + PivotStep(PivotID);
    Rotate = true;
}

void Player::SwapDirectionNow() {
    // The old pivot is turned back while the block still hangs from it, which returns the block to
    // where the roll began. Only then is it unhung and given to the other pivot. Timer is kept, so
    // the new roll continues with the step size already reached.
    pivot()->SetRotation(tempRotatiom_);
    if (directionEffect_) directionEffect_->Swap(true);
    DirSwappedWaiting = false;
    HangFrom(BaseTransform);
    PivotID = SwitchedPivot(PivotID);
    if (BlockRotatorOnce > 0) --BlockRotatorOnce;
    HangFrom(pivot());
    tempRotatiom_ = pivot()->rotation();
    rollStarted_ = false;
    rollAngle_ = 0;
    previousPosition_ = targetPosition_;
    targetPosition_ = transform().position() + PivotStep(PivotID);
}

void Player::UpdateRotator(bool tap) {
    const float dt = time().deltaTime();
    // Speed also grows during the waits between rolls: 45 becomes 66 after ten seconds.
    if (!FirstRun) Speed += dt * kAcceleration;
    if (!Rotate) return;
    if (WaitTimer > 0) {
        WaitTimer -= dt;
        // One tap per wait turns the coming roll at once, keeping the remaining wait.
        // DirSwappedWaiting blocks a second immediate turn, so a further tap stays queued in
        // DirSwapped until the roll after.
        if (tap && !DirSwappedWaiting && BlockRotatorOnce <= 0) {
            DirSwapped = true;
            DirSwappedWaiting = true;
            StartRotate(WaitTimer);  // the roll that follows goes the other way
        }
        return;
    }
    Timer += dt * Speed;
    TurnPivot();
    const float left = host::math::Angle(pivot()->rotation(), host::math::Euler(Pivots[PivotID].RotateAround));
    // Runs once per roll, in its last 15 degrees; rollStarted_ records that this was done.
    if (!rollStarted_ && left < kTrailAngle) {
        rollStarted_ = true;
        host::RaycastHit hit;
        if (engine().Get<host::PhysicsWorld>().Raycast(targetPosition_ + kUp, kDown, kRayLength,
                                                       host::PhysicsWorld::kAllLayers, hit, false)) {
            if (effectShooter_) {
                const glm::vec3 mark = targetPosition_ - kTrailDrop;
                effectShooter_->Spawn(mark.x, mark.y, mark.z, PivotID == 0, Speed, MultiplierCounter);
            }
            if (MultiplierCounter > 0) {
                // The multiplier falls back to 1 on the last counted landing, before that same
                // roll is reported to StepTaken below.
                if (MultiplierCounter == 1) MultiplierValue = 1;
                --MultiplierCounter;
            }
        }
    }
    rollAngle_ = left;
    if (left >= kRollDoneAngle) return;

    // The roll is done: the block rests on its new tile, squared up, and the next roll waits.
    DirSwappedWaiting = false;
    // The block must leave the pivot before ResetPivots turns the pivots back, or it would swing
    // back with them. Flattening y and snapping the angles keep small leftovers of each roll from
    // adding up.
    HangFrom(BaseTransform);
    glm::vec3 local = transform().localPosition();
    local.y = 0;
    transform().SetLocalPosition(local);
    const glm::vec3 euler = transform().localEulerAngles();
    transform().SetLocalEulerAngles({SnapToQuarter(euler.x), SnapToQuarter(euler.y), SnapToQuarter(euler.z)});
    ResetPivots();
    Rotate = false;
    ++StepCounter;  // a step is a finished roll
    if (Controller) Controller->StepTaken(MultiplierValue);
    // Uses the present wait, then shortens it for later rolls. From 0.22 the wait reaches its
    // floor of 0.04 after 23 rolls; the last cut would give 0.036 and is held at 0.04.
    StartRotate(WaitTimeMax);
    if (WaitTimeMax > kWaitMinimum) WaitTimeMax = std::max(kWaitMinimum, WaitTimeMax - kWaitShrink);
}

void Player::ResetPivots() {
    const glm::vec3 move = Pivots[PivotID].Move;
    for (PivotRotator& p : Pivots) {
        // The rotation is cleared first because Translate moves along the pivot's own axes, and a
        // turned pivot would go the wrong way. All four move by the same amount, so they keep
        // their places around the block.
        p.PivotTransform->SetRotation(glm::quat(1, 0, 0, 0));
        p.PivotTransform->Translate(move, host::Space::Self);
    }
}

bool Player::Ground(const glm::vec3& from, host::GameObject** hitObject) const {
    host::RaycastHit hit;
    if (!engine().Get<host::PhysicsWorld>().Raycast(from, kDown, kRayLength, DropMask, hit)) return false;
    if (hitObject) *hitObject = &hit.collider->gameObject();
    return true;
}

void Player::UpdateDrop() {
    host::GameObject* under = nullptr;
    const bool onGround = Ground(transform().position() + kUp, &under);
    // The block falls only when there is no ground both under it and under its target, so passing
    // over an edge in mid-roll is not a fall.
    if (!onGround && !Ground(targetPosition_ + kUp)) {
        // Each offset is the step of the switched pivot: 0 gives (0, 0, -1), as pivot 2 does.
        // Revive sends the block off in that direction, so the offer is made only if there is
        // ground there.
        static constexpr glm::vec3 kReviveOffset[4] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
        const glm::vec3 revivePoint = previousPosition_ + kReviveOffset[PivotID];
        if (StepCounter > kReviveSteps && reviveCounter_ <= 0 && previousPosition_ != glm::vec3(0) &&
            Ground(revivePoint)) {
            Reviving = true;
            if (Controller) Controller->ShowRevive();
            if (DropAudio) DropAudio->Play();
            SetFree(true);
            Shake(kDropShakeSeconds, kReviveShake);
        } else {
            reviveCounter_ = 0;
            if (DropAudio) DropAudio->Play();
            Dropped = true;
            SetFree(true);
            Shake(kDropShakeSeconds, kDropShake);
            dropTimer_ = 0;
        }
        return;
    }
    // The tile is recorded once per step. The counter starts at -1 so that step 0 is recorded too.
    if (!onGround || StepCounter == endlessDropCounter_) return;
    const Tile* tile = under ? under->GetComponentInParent<Tile>(true) : nullptr;
    if (tile) {
        const glm::vec3 p = tile->transform().position();
        previousPosition_ = {p.x, kRecordedY, p.z};
    } else {
        // Zero marks that there is no tile to return to, which rules out a revive offer.
        previousPosition_ = glm::vec3(0);
    }
    endlessDropCounter_ = StepCounter;
    const host::Transform* group = under->transform().parent();
    if (group && group->gameObject().name() == "0_0") ++endlessRandomCounter_;
}

// ---- hooks ----------------------------------------------------------------------------

void Player::SlowDown(float slowing, bool randomChar) {
    if (!randomChar) ++SlowDownCounter;
    // Never drops below the starting speed: 60 slowed by 0.5 would be 30 and becomes 45.
    Speed = std::max(StartSpeed, Speed * slowing);
    const bool switchingAllowed =
        !GameDataController::Exists(kDontRandomiseKey) || !GameDataController::Load<bool>(kDontRandomiseKey);
    if (randomChar && switchingAllowed && PlayerCharacter::Instance) {
        PlayerCharacter::Instance->RandomizeOpenCharacter();
        SetupCharacter(false);
    }
}

void Player::Rotator(int dir) {
    DirSwapped = true;
    if (directionEffect_) directionEffect_->Swap(false);
    // Each StartRotate takes one off, so the forced turn and the wait and roll after it cannot be
    // switched at once; taps then are queued.
    BlockRotatorOnce = 2;
    RotatorPivotID = std::clamp(dir, 0, 3);
}

void Player::Multiplier(int amount) {
    ++MultipliersInOneRun;
    // Bonuses stack by what each adds above 1: from 1, an amount of 2 gives 2, and a further 3
    // gives 4. The count of landings starts again at 10 each time.
    MultiplierValue = amount + MultiplierValue - 1;
    MultiplierCounter = 10;
}

void Player::EnemyHit() {
    if (DropAudio) DropAudio->Play();
    Dropped = true;
    SetFree(true);
    Shake(kDropShakeSeconds, kReviveShake);
    dropTimer_ = 0;
    if (Mesh) Mesh->SetEnabled(false);
    if (EnemyHitEffect) {
        if (host::GameObject* effect = host::Spawn(EnemyHitEffect, scene())) {
            effect->transform().SetPosition(transform().position());
            StartSequence(DestroyAfter(host::Ref<host::GameObject>(effect), kHitEffectSeconds));
        }
    }
}

host::Sequence Player::DestroyAfter(host::Ref<host::GameObject> effect, float seconds) {
    co_await host::WaitSeconds(time(), seconds);
    // The effect may be gone before the wait ends, so it is looked up again through the Ref.
    if (host::GameObject* go = effect.get()) host::Destroy(*go);
}

void Player::Revive(bool rescue) {
    if (rescue) {
        ++reviveCounter_;
        // The block is unhung and the base moved before the pivots are reset, so everything is
        // laid out around the recorded tile. The run resumes at 54 and a wait of 0.132 with the
        // default settings.
        HangFrom(BaseTransform);
        BaseTransform->SetPosition(previousPosition_);
        Speed = StartSpeed * 1.2f;
        WaitTimeMax = StartWaitTimeMax * 0.6f;
        DirSwapped = false;
        Timer = 0;
        ResetBlockAndPivots();
        SwapDirectionNow();
        SetFree(false);
    } else {
        reviveCounter_ = 0;
        Dropped = true;
        // The end needs Timer above this value, so it is the next Update, adding its step, that
        // sets EndOpened.
        Timer = kEndTimer;  // the end follows at once
    }
    Reviving = false;
}

// ---- helpers --------------------------------------------------------------------------

void Player::SetFree(bool free) {
    if (rBody_) rBody_->SetKinematic(!free);
}

void Player::Shake(float seconds, const glm::vec3& force) {
    if (CameraFollow) CameraFollow->StartShake(seconds, force);
}

void Player::SetFollowSpeed(float speed) {
    if (CameraFollow) CameraFollow->SpeedUp(speed);
}

HOST_REGISTER_COMPONENT(Player);

}  // namespace game

/*
 * Runs the player plane's guns and takes its damage, driven by one per-frame Update. Awake fills
 * pools of hidden projectiles and explosions. Update counts down the blink and freeze timers, then
 * fires the gun armed in the control area or, once idleTimer_ has run out, the basic gun.
 * HitOnPlayer lowers hitCount_ and leaves the timed displays to sequences, which share that count
 * and blinkTimer_ with Update. A fatal hit goes through Death, ReviveAnswered handles the player's
 * answer, and Reset stops the sequences and spends what still flies before a new try.
 */
#include "aircraft/ShooterTester.hpp"

#include "aircraft/ControlArea.hpp"
#include "aircraft/GunController.hpp"
#include "aircraft/PlaneDetails.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "combat/BulletBehaviour.hpp"
#include "combat/MissileBullet.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Log.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/data/Spawn.hpp"
#include "host/input/Input.hpp"
#include "host/platform/Localization.hpp"
#include "host/platform/Platform.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/render/Renderer.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"
#include "run/AudioSwicher.hpp"
#include "run/CommonNote.hpp"
#include "run/UIController.hpp"
#include "screens/Hangar.hpp"

#include <algorithm>
#include <cmath>

namespace game {

ShooterTester* ShooterTester::Instance = nullptr;

namespace {

using host::Show;

// Starts a sound with its pitch raised for the start only, as the freeze's accent does.
void PlayPitchedUp(host::AudioSource* source, float factor) {
    if (!source) return;
    const float pitch = source->Pitch;
    source->Pitch = pitch * factor;
    source->Play();
    // HitAudio also plays plain hits at its own pitch, and a raised pitch left behind would
    // compound: 1 would become 6, then 36 at the next freeze.
    source->Pitch = pitch;
}

}  // namespace

// Templates, scene links and the debug switch are bound; pools, timers and the hit count are run
// state and stay out.
void ShooterTester::Bind(host::Fields& f) {
    f("bullet", bullet);
    f("missile", missile);
    f("spreadBullet", spreadBullet);
    f("pulse", pulse);
    f("laser", laser);
    f("explosion", explosion);
    f("Shields", Shields);
    f("PlaneRenderer", PlaneRenderer);
    f("Airplane", Airplane);
    f("BlinkMaterial", BlinkMaterial);
    f("HitAudio", HitAudio);
    f("Bulletsounds", Bulletsounds);
    f("HeartHitEffect", HeartHitEffect);
    f("DebugGunKeys", DebugGunKeys);
}

// ---- creation ---------------------------------------------------------------------------

void ShooterTester::Awake() {
    Instance = this;
    SpawnPool(missile, kMissileAmount, missiles_);
    for (std::size_t i = 0; i < missiles_.items().size(); ++i)  // the salvo's place: left pair, right pair
        if (auto* m = missiles_.items()[i]->GetComponent<MissileBullet>()) m->Index = static_cast<int>(i);
    SpawnPool(spreadBullet, kSpreadAmount, spreadBullets_);
    SpawnPool(pulse, kPulseAmount, pulses_);
    SetShields(true);
    SpawnPool(bullet, BulletAmount, bullets_);
    SpawnPool(explosion, kExplosionAmount, explosions_);
    RoundRobinPool lasers;
    SpawnPool(laser, 1, lasers);
    // The pool is only a way to spawn the single laser. It goes out of scope here while the copy
    // lives on in the scene, and later uses check laser_ for null.
    laser_ = lasers.Next();
    blinkSwap_.SetBlinkMaterial(BlinkMaterial);
    ShowBlinkMaterial(false);  // takes the plane's own material
}

void ShooterTester::OnDestroy() {
    // If another instance has already taken over in its Awake, its pointer must survive the end of
    // this one.
    if (Instance == this) Instance = nullptr;
}

// Pooled copies are roots of the scene, so they fly free of the plane once launched.
void ShooterTester::SpawnPool(const host::TemplateRef& t, int count, RoundRobinPool& pool) {
    if (!t) return;
    pool.Reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        host::GameObject* copy = host::Spawn(t, scene());
        if (!copy) return;  // unknown template: logged by Spawn
        copy->SetActive(false);
        pool.Add(*copy);
    }
}

// ---- shields ----------------------------------------------------------------------------

void ShooterTester::SetShields(bool start) {
    hitCount_ = GunController::Instance ? GunController::Instance->ItemsUpgrade : 1;
    for (host::GameObject* shield : Shields) Show(shield, false);
    if (!start) {
        // A display still waiting from an earlier call would hide the shields partway through the
        // new one.
        if (startDisplay_) StopSequence(startDisplay_);
        startDisplay_ = StartSequence(ShieldStartDisplay());
    }
    SetHearts(hitCount_);
}

host::Sequence ShooterTester::ShieldStartDisplay() {
    for (int i = 0; i < hitCount_; ++i) ShowShield(static_cast<std::size_t>(i), true);
    co_await host::WaitSeconds(time(), kShieldDisplayTime);
    for (host::GameObject* shield : Shields) Show(shield, false);
    startDisplay_ = {};
}

void ShooterTester::ShowShield(std::size_t index, bool shown) {
    // hitCount_ comes from the upgrade value and may exceed the number of shield objects, so
    // indices past the end are ignored.
    if (index < Shields.size()) Show(Shields[index], shown);
}

void ShooterTester::SetHearts(int count) {
    if (UIController::Instance) UIController::Instance->SetHearts(count);
}

// ---- the frame --------------------------------------------------------------------------

void ShooterTester::Update() {
    UIController* ui = UIController::Instance;
    // Leaving here also holds the blink, freeze and idle timers, so neither invulnerability nor a
    // freeze is used up during a pause or a wave's entrance.
    if (ui && (ui->Paused() || ui->WaveAppearing())) {
        if (Bulletsounds) Bulletsounds->Pause();
        return;
    }
    const float dt = time().deltaTime();

    if (blinkTimer_ > 0) {
        // Falls from 1 at 0.33 per second, so it lasts about 3.03 s. On the frame it reaches zero
        // or less the next line passes false, which puts the plane's own material back.
        blinkTimer_ -= dt * kBlinkRate;
        ShowBlinkMaterial(blinkTimer_ > 0 && BlinkOn(blinkTimer_));
    }

    const int level = SaveGame::Instance ? SaveGame::Instance->CurrentLevel : 0;
    // On the last hit, shield 0 and its heart flash as a warning. Only the display alternates
    // between 1 and 0; hitCount_ stays 1. Level 0 has no warning, nor does a run without a
    // SaveGame, and HitShield keeps it off while it shows a lost shield.
    if (level != 0 && hitCount_ == 1 && !shieldBlinking_) {
        blinkShieldTimer_ -= dt * kBlinkRate;
        const bool on = BlinkOn(blinkShieldTimer_);
        ShowShield(0, on);
        SetHearts(on ? 1 : 0);
    }

    if (boomTimer_ > 0) {
        boomTimer_ -= dt;
        if (boomTimer_ <= 0) StopBoomTime(true);
    }

    if (DebugGunKeys) ArmFromDebugKey();

    ControlArea* area = controls();
    // An armed gun takes the whole frame: the return below skips the basic gun and leaves
    // idleTimer_ as FireSpecial set it. ShotDone is called even when no gun matches the id.
    if (area && area->CurrentGun != ControlArea::kNoGun) {
        if (Bulletsounds) Bulletsounds->Pause();
        const Gun* gun = GunController::Instance ? GunController::Instance->GetGunById(area->CurrentGun) : nullptr;
        if (gun) FireSpecial(*gun);
        area->ShotDone(false);
        return;
    }

    idleTimer_ -= dt;
    if (idleTimer_ <= 0) Shoot(dt);
}

ControlArea* ShooterTester::controls() const {
    return UIController::Instance ? UIController::Instance->ControlArea : nullptr;
}

// The firing point: the Airplane transform when set, else the chosen plane's ShootPosition,
// else the plane's ship, else this object. The blink renderer is found the same way.
glm::vec3 ShooterTester::FiringPoint() const {
    if (Airplane) return Airplane->position();
    const PlayerRoot* plane = PlayerRoot::Instance;
    // CurrentDetails is null when the plane list does not hold CurrentPlane; the ship's own
    // position then serves.
    if (const PlaneDetails* details = plane ? plane->CurrentDetails() : nullptr; details && details->ShootPosition)
        return details->ShootPosition->position();
    if (plane && plane->Ship) return plane->Ship->position();
    return transform().position();
}

host::Renderer* ShooterTester::BlinkRenderer() const {
    if (PlaneRenderer) return PlaneRenderer;
    const PlayerRoot* plane = PlayerRoot::Instance;
    const PlaneDetails* details = plane ? plane->CurrentDetails() : nullptr;
    return details ? details->BlinkRenderer : nullptr;
}

void ShooterTester::ArmFromDebugKey() {
    static constexpr const char* kKeys[] = {"1", "2", "3", "4", "5"};
    const host::Input& input = engine().Get<host::Input>();
    ControlArea* area = controls();
    if (!area) return;
    for (int id = 0; id < 5; ++id)
        if (input.GetKeyDown(kKeys[id])) area->SetupGunButtons(id);
}

// ---- the basic gun ----------------------------------------------------------------------

void ShooterTester::Shoot(float delta) {
    const float factor = Hangar::CurrentExtra() == PlaneExtra::Firerate ? kFireRateExtraFactor : 1;
    // The pitch is set only when the sound starts, so a loop that is already playing keeps the
    // pitch it began with.
    if (Bulletsounds && !Bulletsounds->isPlaying()) {
        Bulletsounds->Pitch = factor;
        Bulletsounds->Play();
    }
    // shot_ is the latch of one interval: the first call fires at once, and later calls only add
    // time until the interval has passed.
    if (!shot_) {
        if (host::GameObject* next = bullets_.Next()) {
            host::GameObject& b = *next;
            b.SetActive(false);
            glm::vec3 p = FiringPoint();
            // World z runs across the screen, so the scatter is sideways: at z = 2 a bullet starts
            // between 1.75 and 2.25.
            p.z = random().Range(p.z - kBulletSpread, p.z + kBulletSpread);
            b.transform().SetPosition(p);
            b.SetActive(true);
            if (auto* flight = b.GetComponent<BulletBehaviour>()) flight->Shoot(GunType::Automatic);
        }
    }
    shot_ = true;
    timeCount_ += delta;
    const float fireRate = GunController::Instance ? GunController::Instance->FireRateF : GunController::kFireRateF;
    // With a fire rate of 100 and no extra the cut is 0.05, giving 0.20 s; at 0.03 s a frame the
    // seventh frame reaches 0.21 and the eighth fires. The cut stops at 0.1, reached at 200 points
    // or about 174 with the extra, so the interval never falls below 0.15 s.
    if (timeCount_ > kBasicInterval - std::min(kMaxIntervalCut, factor * fireRate * kIntervalCutPerPoint)) {
        timeCount_ = 0;
        shot_ = false;
    }
}

// The object is hidden before it is moved, so a copy still in flight is taken back and starts
// afresh at the plane. Shoot comes last because the flight must begin from the new position.
void ShooterTester::EnableBullet(host::GameObject& object, GunType type, bool shoot) {
    object.SetActive(false);
    object.transform().SetPosition(FiringPoint());
    object.SetActive(true);
    if (!shoot) return;  // the spread shot goes off where it stands
    if (auto* flight = object.GetComponent<BulletBehaviour>()) flight->Shoot(type);
}

// ---- special guns -----------------------------------------------------------------------

void ShooterTester::FireSpecial(const Gun& gun) {
    // The special cases assign idleTimer_ rather than add to it, so a second special shot restarts
    // the basic gun's silence instead of lengthening it.
    switch (gun.Type) {
        case GunType::Missile:
            StartSequence(MissileSalvo());
            // Six missiles more than 0.1 s apart need over 0.6 s, so the basic gun is back at 0.4
            // s while the salvo is still leaving.
            idleTimer_ = kSpecialIdle;
            break;
        case GunType::Explosion:
            if (host::GameObject* spread = spreadBullets_.Next()) EnableBullet(*spread, GunType::Explosion, false);
            idleTimer_ = kSpecialIdle;
            break;
        case GunType::Laser:
            if (laser_) EnableBullet(*laser_, GunType::Laser, true);
            idleTimer_ = kLaserTime + kSpecialIdle;
            break;
        case GunType::Sweep:
            if (host::GameObject* pulse = pulses_.Next()) EnableBullet(*pulse, GunType::Sweep, true);
            idleTimer_ = kSpecialIdle;
            break;
        case GunType::Timer:
            idleTimer_ = kTimerIdle;
            StartBoomTime();
            break;
        case GunType::Automatic: break;
    }
}

void ShooterTester::StartBoomTime() {
    if (UIController* ui = UIController::Instance) {
        if (ui->ClockAudio) ui->ClockAudio->Play();
        ui->SetBoomTime(true);
    }
    if (AudioSwicher::Instance) AudioSwicher::Instance->Freeze(true);
    PlayPitchedUp(HitAudio, kHitPitchBoost);
    // Another freeze during a running one starts the 7 s over; the times do not add up.
    boomTimer_ = kBoomTime;
}

void ShooterTester::StopBoomTime(bool playSound) {
    UIController* ui = UIController::Instance;
    if (ui) ui->SetBoomTime(false);
    // Zeroed so that a freeze ended early by Reset is not ended a second time, with sound, by the
    // countdown in Update.
    boomTimer_ = 0;
    if (playSound) PlayPitchedUp(HitAudio, kHitPitchBoost);
    if (AudioSwicher::Instance) AudioSwicher::Instance->Freeze(false);
    if (ui && ui->ClockAudio) ui->ClockAudio->Stop();
}

// Each salvo starts again at slot 0, so a missile still flying from the previous salvo is pulled
// back and relaunched. Slot order matches the Index given in Awake.
host::Sequence ShooterTester::MissileSalvo() {
    // A cadence rather than a wait: the frame of the start counts towards the first interval.
    const int salvo = Hangar::CurrentExtra() == PlaneExtra::ExtraMissiles ? kExtraMissilesSalvo : kSalvo;
    float timer = 0;
    for (int fired = 0; fired < salvo;) {
        timer += time().deltaTime();
        // At most one missile leaves per frame and the surplus time is dropped: at 0.03 s a frame
        // one goes every fourth frame, 0.12 s apart.
        if (timer > kSalvoInterval) {
            timer = 0;
            // A slot without a missile still counts as fired; otherwise a short pool would keep
            // the loop running for ever.
            if (static_cast<std::size_t>(fired) < missiles_.items().size())
                EnableBullet(*missiles_.items()[static_cast<std::size_t>(fired)], GunType::Missile, true);
            ++fired;
        }
        co_await host::NextFrame{};
    }
}

// ---- hits -------------------------------------------------------------------------------

void ShooterTester::HitOnPlayer() {
    UIController* ui = UIController::Instance;
    if (ui && ui->Paused()) return;
    if (blinkTimer_ > 0) return;
    if (ui && ui->VictoryPopUp && ui->VictoryPopUp->activeInHierarchy()) return;
    // A plane on its victory lap cannot be shot down.
    if (PlayerRoot::Instance && PlayerRoot::Instance->IsCompleted) return;

    // Counted after the checks above, so hits that are ignored do not reach the stage's total.
    if (WaveController::Instance) ++WaveController::Instance->StageHitCounter;
    if (HitAudio) HitAudio->Play();
    Show(HeartHitEffect, true);

    // The fatal hit leaves hitCount_ unchanged, so a revived plane goes on with the same count.
    if (hitCount_ < 2) {
        ShowShield(0, false);
        SetHearts(0);
        StartSequence(Death());
        return;
    }
    blinkTimer_ = 1;
    // All shields held before the hit are shown first, then the count drops. With 3 hits, shields
    // 0, 1 and 2 appear and hitCount_ becomes 2, which is the index of the shield HitShield blinks
    // away.
    for (int i = 0; i < hitCount_; ++i) ShowShield(static_cast<std::size_t>(i), true);
    --hitCount_;
    SetHearts(hitCount_);
    // Invulnerability ends after about 3.03 s but HitShield runs for 3.2 s, so a new hit can
    // arrive while the old sequence is still running.
    if (hitShield_) StopSequence(hitShield_);
    hitShield_ = StartSequence(HitShield());
}

host::Sequence ShooterTester::HitShield() {
    shieldBlinking_ = true;
    const std::size_t lost = static_cast<std::size_t>(hitCount_);
    // The lost shield blinks each frame of its display time.
    for (float t = 0; t < kShieldDisplayTime; t += time().deltaTime()) {
        // Reading the same timer as the plane's material keeps the shield and the plane blinking
        // in step.
        ShowShield(lost, BlinkOn(blinkTimer_));
        co_await host::NextFrame{};
    }
    Show(HeartHitEffect, false);
    // With hitCount_ at 2, shield 1 stays and shield 2 goes. Shield 0 is left out, since Update
    // flashes it once it is the last.
    for (std::size_t i = 1; i < Shields.size(); ++i) ShowShield(i, static_cast<int>(i) < hitCount_);
    co_await host::WaitSeconds(time(), kShieldSettleTime);
    shieldBlinking_ = false;
    // Starts the last-shield flash from the beginning of its cycle; it shows only when hitCount_
    // is 1.
    if (hitCount_ > 0) blinkShieldTimer_ = 1;
    hitShield_ = {};
}

host::Sequence ShooterTester::Death() {
    if (UIController::Instance) UIController::Instance->PauseNow();
    co_await host::WaitSeconds(time(), kDeathDelay);
    Show(HeartHitEffect, false);
    if (UIController::Instance) UIController::Instance->ShowRevive(false);
}

void ShooterTester::ReviveAnswered(bool answer) {
    if (answer) {
        // The same 3 s of invulnerability as after a hit, so the revived plane is not shot down at
        // once.
        blinkTimer_ = 1;
        if (WaveController::Instance) WaveController::Instance->StageScore += 1;
        if (CommonNote::Instance)
            CommonNote::Instance->ShowNote(engine().Get<host::Platform>().localization().Translate("CONTINUED!"));
        return;
    }
    // The explosion is a scene root of its own, so it plays on after this object is hidden below.
    // Hiding also stops Update until Reset shows the object again.
    HitDestroy(FiringPoint());
    if (UIController::Instance) UIController::Instance->OpenEnd(true);
    gameObject().SetActive(false);
}

void ShooterTester::HitDestroy(glm::vec3 position) {
    if (host::GameObject* next = explosions_.Next()) {
        host::GameObject& e = *next;
        e.SetActive(false);
        e.transform().SetPosition(position);
        e.SetActive(true);
        if (host::Animator* animator = e.GetComponent<host::Animator>()) animator->Play(kExplosionState, 0, 0);
        if (host::AudioSource* sound = e.GetComponent<host::AudioSource>()) sound->Play();
    }
}

// ---- blink ------------------------------------------------------------------------------

void ShooterTester::ShowBlinkMaterial(bool blink) {
    // The renderer is looked up on every call, so a change of plane is followed without further
    // notice.
    blinkSwap_.Show(BlinkRenderer(), blink);
}

// ---- a new try --------------------------------------------------------------------------

void ShooterTester::Reset() {
    // A refused revive hid this object; a retried level needs its gun again.
    gameObject().SetActive(true);
    // Must come before SetShields, whose new display would otherwise be stopped too. It also ends
    // a salvo that still has missiles to launch.
    StopAllSequences();
    // A stopped sequence never reaches the lines that clear its handle and flag. With
    // shieldBlinking_ left true, Update would not flash the last shield.
    startDisplay_ = {};
    hitShield_ = {};
    shieldBlinking_ = false;
    StopBoomTime(false);
    if (ControlArea* area = controls()) area->ShotDone(true);
    idleTimer_ = kResetIdle;
    SetShields(false);
    // Explosions are not in this list and may play out into the new try.
    for (const RoundRobinPool* pool : {&bullets_, &missiles_, &spreadBullets_, &pulses_})
        for (host::GameObject* go : pool->items()) Spend(*go);
    if (laser_) Spend(*laser_);
}

// A projectile still in flight is spent through its own behaviour, so it leaves no
// half-run hit behind; one without a behaviour just hides.
void ShooterTester::Spend(host::GameObject& projectile) {
    if (!projectile.activeSelf()) return;
    if (auto* flight = projectile.GetComponent<BulletBehaviour>(); flight && flight->isActiveAndEnabled())
        flight->DestroyBullet(0);
    else
        projectile.SetActive(false);
}

HOST_REGISTER_COMPONENT(ShooterTester);
HOST_REGISTER_METHOD(ShooterTester, HitOnPlayer);

}  // namespace game

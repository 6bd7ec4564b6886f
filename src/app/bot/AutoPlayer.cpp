#include "app/bot/AutoPlayer.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "app/bot/PathAutoPlayer.hpp"
#include "combat/EnemyBase.hpp"
#include "combat/EnemyBulletBehaviour.hpp"
#include "combat/EnemyKiller.hpp"
#include "combat/EnemyRoster.hpp"
#include "combat/Laser.hpp"
#include "combat/MovingBoss.hpp"
#include "combat/RammerEnemy.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/input/Input.hpp"
#include "host/physics/BoxCollider.hpp"
#include "host/render/Screen.hpp"
#include "host/ui/RectTransform.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"
#include "run/ContentLoader.hpp"
#include "run/TutorialController.hpp"
#include "run/UIController.hpp"
#include "screens/ContinuePopup.hpp"
#include "screens/MapObject.hpp"
#include "screens/VictoryScreen.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

// Every T of every scene into `out` (emptied first), keeping its storage.
template <class T>
void FindAll(const host::Engine& engine, std::vector<T*>& out, bool includeHidden) {
    out.clear();
    for (const auto& scene : engine.scenes()) scene->FindObjectsOfType(out, includeHidden);
}

using host::Shown;

host::GameObject* Child(const host::GameObject* go, std::string_view path) {
    if (!go) return nullptr;
    host::Transform* t = go->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The centre of an interface element in screen pixels, or false when it has no rectangle.
bool Centre(const host::GameObject& go, glm::vec2& out) {
    const auto* rect = go.GetComponent<host::RectTransform>();
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    out = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    return true;
}

constexpr float kPlaneRadius = 1.35f;     // the plane's body with a margin
constexpr float kBodyHalfSize = 1.0f;    // an enemy body's half extent
constexpr float kRammerHalfSize = 1.2f;
constexpr float kLookBehind = 30;       // how far behind the plane a body coming back is watched
constexpr float kEdgeCost = 2;         // per unit beyond the open middle of the band
constexpr float kOpenHalfWidth = 4.5f;
constexpr float kMaxThreatSpeed = 30;  // faster than anything flies
constexpr float kShotHalfSize = 0.6f;    // an enemy bullet or missile
constexpr float kBeamHalfWidth = 0.6f;

}  // namespace

AutoPlayer::AutoPlayer(host::Engine& engine) : engine_(engine), input_(engine.Get<host::Input>()) {
    threats_.reserve(256);
}

void AutoPlayer::Push(host::PointerPhase phase, glm::vec2 p) { input_.PushPointer(0, phase, p); }

void AutoPlayer::BeginFrame() {
    const float dt = engine_.time().unscaledDeltaTime();
    tapCooldown_ -= dt;
    if (!script_.empty()) {  // one scripted event a frame, as a finger would
        const ScriptedEvent e = script_.front();
        script_.erase(script_.begin());
        Push(e.phase, e.position);
        return;
    }
    if (engine_.FindScene(game::ContentLoader::kTilePathScene)) {  // the tile-path mode has its own bot
        Release();
        engine_.Get<PathAutoPlayer>();
        return;
    }
    const game::UIController* ui = game::UIController::Instance;
    if (!ui) return;
    if (HandleScreens()) {
        Release();
        return;
    }
    if (Shown(ui->IngameLayout) && !ui->Paused()) {
        victorySeen_ = false;
        Steer();
    } else {
        Release();
    }
}

void AutoPlayer::Release() {
    if (!dragging_) return;
    Push(host::PointerPhase::Up, finger_);
    dragging_ = false;
}

bool AutoPlayer::TapOn(const host::GameObject* go) {
    glm::vec2 p;
    if (!Shown(go) || !Centre(*go, p)) return false;
    TapAt(p);
    return true;
}

void AutoPlayer::TapAt(glm::vec2 p) {
    if (tapCooldown_ > 0) return;
    Release();
    script_.push_back({host::PointerPhase::Down, p});
    script_.push_back({host::PointerPhase::Up, p});
    tapCooldown_ = kTapInterval;
}

bool AutoPlayer::HandleScreens() {
    const game::UIController* ui = game::UIController::Instance;
    const host::Screen& screen = engine_.Get<host::Screen>();
    const glm::vec2 middle(screen.width * 0.5f, screen.height * 0.5f);

    if (Shown(ui->PrivacyPolicyScreen)) {
        TapOn(Child(ui->PrivacyPolicyScreen, "Panel/Accept"));
        return true;
    }
    if (const game::ContinuePopup* offer = ui->EndlessContinuePopup; offer && Shown(&offer->gameObject())) {
        // The revive offer: watch the video when there is one, else try again.
        if (Shown(offer->ContinueObj)) TapOn(Child(offer->ContinueObj, "Video"));
        else if (Shown(offer->TutorialContinue)) TapOn(offer->TutorialContinue);
        else if (Shown(offer->Gameover)) TapOn(Child(offer->Gameover, "Retry"));
        return true;
    }
    if (Shown(ui->VictoryPopUp)) {
        if (!victorySeen_) {
            victorySeen_ = true;
            ++victories_;
            if (const game::SaveGame* save = game::SaveGame::Instance) levelsWon_.insert(save->CurrentLevel);
        }
        // A tap anywhere skips the counting; then the close button leads to the map.
        const auto* victory = ui->VictoryPopUp->GetComponent<game::VictoryScreen>();
        if (!victory || (!TapOn(victory->ContinueButton) && !TapOn(victory->ContinueButtonBoss))) TapAt(middle);
        return true;
    }
    if (Shown(ui->StartScreen)) {
        TapAt(middle);
        return true;
    }
    if (Shown(ui->MapScreen)) {
        // The upgrade tutorial's free shield comes first; the map waits for it.
        const auto* tutorial = engine_.FindObjectOfType<game::TutorialController>();
        if (tutorial && TapOn(tutorial->MaskObject)) return true;
        if (game::SaveGame::Instance && game::SaveGame::Instance->TutoActive) return true;
        OpenNextLevel();
        return true;
    }
    return !Shown(ui->IngameLayout);
}

// The next level is the lowest open one on the map that is neither won in this run nor
// recorded with a score. When its card is in the middle its play button is tapped; otherwise
// the strip is dragged by the card's distance from the middle and let go, so it snaps to it.
bool AutoPlayer::OpenNextLevel() {
    if (tapCooldown_ > 0) return false;
    const game::WaveController* waves = game::WaveController::Instance;
    const game::MapObject* next = nullptr;
    for (const game::MapObject* card : engine_.FindObjectsOfType<game::MapObject>()) {
        const int level = card->index;
        if (level < 0 || card->locked() || levelsWon_.count(level)) continue;
        if (waves) {
            const auto* details = waves->GetLevelDetails(level);
            if (details && details->LevelScore > 0) continue;
        }
        if (!next || level < next->index) next = card;
    }
    glm::vec2 p;
    if (!next || !Centre(next->gameObject(), p)) return false;
    if (TapOn(next->PlayButton)) return true;
    const host::Screen& screen = engine_.Get<host::Screen>();
    const float middle = static_cast<float>(screen.width) * 0.5f;
    if (std::abs(p.x - middle) < 4) return false;  // settling into the middle
    const float shift = std::clamp(middle - p.x, -middle * 0.8f, middle * 0.8f);
    const glm::vec2 from(middle - shift * 0.5f, p.y);
    const glm::vec2 to(middle + shift * 0.5f, p.y);
    script_.push_back({host::PointerPhase::Down, from});
    script_.push_back({host::PointerPhase::Move, (from + to) * 0.5f});
    script_.push_back({host::PointerPhase::Move, to});
    script_.push_back({host::PointerPhase::Up, to});
    tapCooldown_ = kTapInterval;
    return true;
}

// Everything that hurts on contact near the plane, with its velocity measured since the last
// frame: enemy bodies (a charging rammer among them) and the crushers.
void AutoPlayer::CollectThreats(const glm::vec3& ship, float dt) {
    threats_.clear();
    auto add = [&](const host::Transform& t, glm::vec2 halfSize) {
        const glm::vec3 p = t.position();
        // Behind the plane a body matters too: a dashing boss comes back up at it.
        if (p.x > ship.x + kLookAhead + 12 || p.x < ship.x - kLookBehind) return;
        glm::vec3 velocity(0);
        for (const Seen& s : seen_)
            if (s.transform == &t) velocity = dt > 0 ? (p - s.position) / dt : glm::vec3(0);
        // A pooled shot fired again jumps to its muzzle: that is no speed.
        if (glm::length(velocity) > kMaxThreatSpeed) velocity = glm::vec3(0);
        // A dashing boss that turns toward the plane, or faces it while it fires, is about to
        // charge along that line.
        if (const auto* dasher = t.gameObject().GetComponent<game::MovingBoss>()) {
            const glm::vec3 to = ship - p;
            const bool aiming = dasher->state() == game::MovingBoss::Turn || dasher->state() == game::MovingBoss::Shoot;
            if (aiming && glm::dot(to, to) > 1e-6f)
                velocity = glm::normalize(to) * static_cast<float>(game::MovingBoss::kMaxDashSpeed);
        }
        threats_.push_back({p, velocity, halfSize, &t});
    };
    for (const game::EnemyBase* enemy : engine_.Get<game::EnemyRoster>().enemies()) {
        // A dying enemy still hurts on contact until its body goes: only the shown body counts.
        if (!Shown(&enemy->Ship->gameObject())) continue;
        float half = dynamic_cast<const game::RammerEnemy*>(enemy) ? kRammerHalfSize : kBodyHalfSize;
        glm::vec2 reach(half);
        // A boss's big body reaches as far as its collider.
        if (const auto* box = enemy->IsBoss ? enemy->Ship->gameObject().GetComponent<host::BoxCollider>() : nullptr) {
            const glm::vec3 size = box->size * enemy->Ship->lossyScale() * 0.5f;
            reach = glm::max(reach, glm::vec2(std::max(size.x, size.z)));  // whichever way it turns
        }
        add(*enemy->Ship, reach);
    }
    refreshTimer_ -= dt;
    if (refreshTimer_ <= 0) {  // obstacles that hurt on contact and are not enemies: crushers
        refreshTimer_ = 0.25f;
        // Into the same lists each time: a steady frame allocates nothing.
        obstacles_.clear();
        FindAll(engine_, killers_, false);
        for (const game::EnemyKiller* killer : killers_)
            if (!killer->GetComponent<game::EnemyBase>()) obstacles_.push_back(&killer->transform());
        FindAll(engine_, shots_, true);
        FindAll(engine_, beams_, false);
    }
    for (const host::Transform* t : obstacles_) {
        const auto* box = t->gameObject().GetComponent<host::BoxCollider>();
        const glm::vec3 size = box ? box->size * t->lossyScale() : glm::vec3(2);
        add(*t, glm::vec2(size.x, size.z) * 0.5f);
    }
    // Enemy fire in flight: bullets and missiles, and the beams with the length they reach.
    for (const game::EnemyBulletBehaviour* shot : shots_)
        if (!shot->Hit && Shown(&shot->gameObject())) add(shot->transform(), glm::vec2(kShotHalfSize));
    for (const game::Laser* beam : beams_) {
        if (!Shown(&beam->gameObject())) continue;
        const float length = beam->laserScale.y;
        const glm::vec3 from = beam->transform().position();
        const glm::vec3 to = from - beam->transform().up() * length;
        const glm::vec3 mid = (from + to) * 0.5f;
        if (mid.x - length * 0.5f > ship.x + kLookAhead + 12 || mid.x + length * 0.5f < ship.x - 4) continue;
        glm::vec3 velocity(0);
        for (const Seen& seen : seen_)
            if (seen.transform == &beam->transform()) velocity = dt > 0 ? (mid - seen.position) / dt : glm::vec3(0);
        threats_.push_back({mid, velocity, glm::vec2(std::abs(to.x - from.x) * 0.5f + kBeamHalfWidth,
                                                     std::abs(to.z - from.z) * 0.5f + kBeamHalfWidth),
                            &beam->transform()});
    }
    seen_.clear();
    for (const Threat& t : threats_) seen_.push_back({t.transform, t.position});
}

// The lane with the least cost: near the enemy to shoot at, not far from the lane already
// chosen, and above all clear of every threat on the way there. Each threat flies on at its
// measured velocity while the plane slides toward the lane; every step spent inside one costs, the more
// the sooner it comes.
float AutoPlayer::ChooseLane(const glm::vec3& ship) {
    float targetZ = 0;
    float nearest = std::numeric_limits<float>::max();
    for (const game::EnemyBase* enemy : engine_.Get<game::EnemyRoster>().enemies()) {
        if (enemy->Destroyed || !Shown(&enemy->Ship->gameObject())) continue;
        const glm::vec3 p = enemy->Ship->position();
        const float ahead = p.x - ship.x;
        if (ahead < kTargetNear || ahead > kTargetReach || dynamic_cast<const game::RammerEnemy*>(enemy)) continue;
        if (ahead < nearest) {
            nearest = ahead;
            targetZ = std::clamp(p.z, -kLaneHalfWidth, kLaneHalfWidth);
        }
    }
    float best = lane_;
    float bestCost = std::numeric_limits<float>::max();
    for (float z = -kLaneHalfWidth; z <= kLaneHalfWidth + 1e-3f; z += kLaneStep) {
        float cost = 0.15f * std::abs(z - targetZ) + 0.05f * std::abs(z - lane_);
        // Near the edges there is only one way out.
        cost += kEdgeCost * std::max(0.0f, std::abs(z) - kOpenHalfWidth);
        for (const Threat& t : threats_) {
            const glm::vec2 reach = t.halfSize + kPlaneRadius;
            for (float time = 0; time <= kForesight; time += kForesightStep) {
                const glm::vec3 q = t.position + t.velocity * time;
                const float planeZ = ship.z + std::clamp(z - ship.z, -kLaneSpeed * time, kLaneSpeed * time);
                if (std::abs(q.x - ship.x) < reach.x && std::abs(q.z - planeZ) < reach.y)
                    cost += 100 * (kForesight + 0.2f - time);
            }
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = z;
        }
    }
    return best;
}

void AutoPlayer::Steer() {
    const game::PlayerRoot* player = game::PlayerRoot::Instance;
    if (!player || !player->Ship || player->IsCompleted) {
        Release();
        return;
    }
    const glm::vec3 ship = player->Ship->position();
    CollectThreats(ship, engine_.time().deltaTime());
    lane_ = ChooseLane(ship);

    const host::Screen& screen = engine_.Get<host::Screen>();
    const float w = static_cast<float>(screen.width);
    if (!dragging_) {  // a finger lands low on the screen, away from the buttons
        finger_ = glm::vec2(w * 0.5f, screen.height * 0.1f);
        Push(host::PointerPhase::Down, finger_);
        dragging_ = true;
        return;
    }
    // Dragging right steers toward -z: move the finger against the lateral error.
    const float error = lane_ - ship.z;
    const float step = std::clamp(error * kPixelsPerUnit, -kMaxPixelsPerFrame, kMaxPixelsPerFrame);
    finger_.x -= step;
    if (finger_.x < kEdgeMargin || finger_.x > w - kEdgeMargin) {
        Release();  // lift and land again in the middle next frame
        return;
    }
    Push(host::PointerPhase::Move, finger_);
}

}  // namespace app

/*
 * Plays the tile-path mode by queueing pointer events and feeding them to the input module one per
 * frame. While a player object exists the bot looks only at the run; otherwise it may tap through
 * the menus to open the mode. Corners are found by casting rays down at the tiles around the
 * block's landing place, and the step counter limits the bot to one turn per step.
 */
#include "app/bot/PathAutoPlayer.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Show.hpp"
#include "host/physics/PhysicsWorld.hpp"
#include "host/render/Screen.hpp"
#include "host/ui/RectTransform.hpp"
#include "run/UIController.hpp"
#include "tilepath/PathRunController.hpp"
#include "tilepath/Player.hpp"

namespace app {

namespace {
// A null object or a path that finds nothing gives null, so callers can chain lookups without
// checks.
host::GameObject* Child(const host::GameObject* go, std::string_view path) {
    if (!go) return nullptr;
    host::Transform* t = go->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

PathAutoPlayer::PathAutoPlayer(host::Engine& engine) : engine_(engine), input_(engine.Get<host::Input>()) {}

// Queued events go first and end the frame, so no new decision is made between a tap's press and
// its release. The cooldown keeps running meanwhile.
void PathAutoPlayer::BeginFrame() {
    tapCooldown_ -= engine_.time().unscaledDeltaTime();
    if (!script_.empty()) {  // one scripted event a frame, as a finger would
        const ScriptedEvent e = script_.front();
        script_.erase(script_.begin());
        input_.PushPointer(0, e.phase, e.position);
        return;
    }
    if (game::Player* player = engine_.FindObjectOfType<game::Player>()) {
        Play(*player);
        return;
    }
    if (OpenFromHome) HandleScreens();
}

bool PathAutoPlayer::HandleScreens() {
    const game::UIController* ui = game::UIController::Instance;
    if (!ui) return false;
    if (host::Shown(ui->PrivacyPolicyScreen)) return TapOn(Child(ui->PrivacyPolicyScreen, "Panel/Accept"));
    if (host::Shown(ui->StartScreen)) return TapOn(Child(ui->StartScreen, "TilePathButton"));
    return false;
}

// True means the element was visible and had a rectangle; the cooldown may still have swallowed
// the tap. Corners 0 and 2 are opposite, so their midpoint is the centre.
bool PathAutoPlayer::TapOn(const host::GameObject* go) {
    if (!host::Shown(go)) return false;
    const auto* rect = go->GetComponent<host::RectTransform>();
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    TapAt((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f, false);
    return true;
}

// A screenTap neither waits for the cooldown nor starts it, since a turn has to fall within a
// short part of the roll.
void PathAutoPlayer::TapAt(glm::vec2 p, bool screenTap) {
    if (!screenTap && tapCooldown_ > 0) return;
    script_.push_back({host::PointerPhase::Down, p});
    script_.push_back({host::PointerPhase::Up, p});
    if (!screenTap) tapCooldown_ = kTapInterval;
}

// The ray starts one unit above the point and is 10 long, so it finds tiles down to 9 units below
// it.
bool PathAutoPlayer::Ground(const game::Player& player, const glm::vec3& at) const {
    host::RaycastHit hit;
    return engine_.Get<host::PhysicsWorld>().Raycast(at + glm::vec3(0, 1, 0), glm::vec3(0, -1, 0), 10,
                                                     player.DropMask, hit);
}

void PathAutoPlayer::Play(game::Player& player) {
    game::PathRunController* run = player.Controller;
    if (!run) return;
    if (run->reviveOpen()) {
        TapOn(Child(&run->gameObject(), "RevivePanel/Panel/Yes"));
        return;
    }
    if (run->ended()) {
        // The end panel stays up for many frames; the flag makes one ending count once, and it is
        // cleared when play goes on.
        if (!endSeen_) {
            endSeen_ = true;
            (run->completed() ? completions_ : falls_) += 1;
        }
        if (!run->completed())
            TapOn(Child(&run->gameObject(), "EndPanel/Panel/Retry"));
        else if (!OpenFromHome)
            TapOn(Child(&run->gameObject(), "EndPanel/Panel/Home"));
        return;
    }
    endSeen_ = false;
    if (run->Paused()) return;
    const host::Screen& screen = engine_.Get<host::Screen>();
    const glm::vec2 middle(screen.width * 0.5f, screen.height * 0.4f);
    // A tap starts the roll. Forgetting the last tapped step matters after a retry, where a step
    // number from the earlier run can come up again.
    if (player.FirstRun) {
        if (player.ResumeTimer <= 0 && tapCooldown_ <= 0) {
            TapAt(middle, false);
            tappedStep_ = -1;
        }
        return;
    }
    if (player.Dropped || player.Reviving || player.DirSwapped || tappedStep_ == player.StepCounter) return;

    // The tile the current roll lands on, and what lies beyond it each way.
    const glm::vec3 landing = player.targetPosition();
    const float left = player.rollAngle();
    const bool resting = player.WaitTimer > 0 && left == 0;
    // Both bounds are exclusive: with 85 degrees left the bot waits for a later frame, with 45 it
    // may tap, and with 3 it lets the step pass.
    const bool midRoll = left > kEarliestTapAngle && left < kLatestTapAngle;
    if (resting && player.BlockRotatorOnce <= 0) {
        // At rest before a roll: turn now when the roll ahead leads off the path.
        const glm::vec3 here = player.transform().position();
        // The coming roll has not begun, so the side tile is measured from where the block stands,
        // not from the landing place.
        if (!Ground(player, landing) && Ground(player, here + game::Player::PivotStep(game::Player::SwitchedPivot(player.PivotID)))) {
            TapAt(middle, true);
            tappedStep_ = player.StepCounter;
            ++turns_;
        }
        return;
    }
    if (!midRoll) return;
    // Looks one tile past the landing place, straight on and to the side. If neither has ground
    // there is no tap, as a turn would not help.
    const bool straightOn = Ground(player, landing + game::Player::PivotStep(player.PivotID));
    const bool aside = Ground(player, landing + game::Player::PivotStep(game::Player::SwitchedPivot(player.PivotID)));
    if (!straightOn && aside) {
        TapAt(middle, true);
        tappedStep_ = player.StepCounter;
        ++turns_;
    }
}

}  // namespace app

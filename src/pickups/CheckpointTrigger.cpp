/*
 * Lets a line be passed once per activation. OnEnable arms it, then either the trigger contact or
 * the position test in Update calls Pass, whichever comes first. Pass sets hit_, which shuts out
 * the other route, plays the effects, and starts the delayed PutAway.
 */
#include "pickups/CheckpointTrigger.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/anim/Animator.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/physics/Collider.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"
#include "run/RunFlags.hpp"
#include "run/UIController.hpp"

namespace game {

void CheckpointTrigger::Bind(host::Fields& f) {
    f("Anim", Anim);
    f("Audio", Audio);
    f("VictoryParticles", VictoryParticles);
    f("Root", Root);
    f("Type", Type);
}

// Undoes what Pass changed, so a line that is switched on again can be passed again.
void CheckpointTrigger::OnEnable() {
    if (Anim) Anim->Play("CheckpointDefault", -1, 0);
    hit_ = false;
    if (host::Collider* collider = GetComponent<host::Collider>()) collider->SetEnabled(true);
    if (VictoryParticles) VictoryParticles->SetActive(false);
}

void CheckpointTrigger::OnTriggerEnter(host::Collider& other) {
    if (!hit_ && other.GetComponentInParent<PlayerRoot>(true)) Pass();
}

void CheckpointTrigger::Update() {
    if (hit_ || RunPaused()) return;
    const PlayerRoot* plane = PlayerRoot::Instance;
    if (!plane) return;
    // Measures from the ship when one is set, otherwise from the plane's root. The test is strict:
    // a ship exactly level with the line has not passed it.
    const host::Transform& ship = plane->Ship ? *plane->Ship : plane->transform();
    if (ship.position().x > transform().position().x) Pass();
}

void CheckpointTrigger::Pass() {
    hit_ = true;
    if (host::Collider* collider = GetComponent<host::Collider>()) collider->SetEnabled(false);
    if (Anim) Anim->Play("CheckpointOn", -1, 0);
    if (Audio) Audio->Play();
    if (VictoryParticles) VictoryParticles->SetActive(true);
    float wait = OtherLineWait;
    if (Type == LineType::Checkpoint) {
        if (UIController::Instance) UIController::Instance->LevelCompleted();
        // Saved after LevelCompleted, so any change that call makes to the record is stored too.
        if (SaveGame::Instance) SaveGame::Instance->SaveStats();
        if (WaveController::Instance) WaveController::Instance->CurrentWaveCounter = 0;
        // The end line is put away after 1 second, other kinds after 1.5.
        wait = EndLineWait;
    }
    StartSequence(PutAway(wait));
}

host::Sequence CheckpointTrigger::PutAway(float wait) {
    co_await host::WaitSeconds(time(), wait);
    if (Root) Root->transform().SetPosition({100, 0, 0});
    // Switches off the parent, and this line with it; enabling it again runs OnEnable.
    if (host::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

HOST_REGISTER_COMPONENT(CheckpointTrigger);

}  // namespace game

/*
 * Changes the music by moving the engine's mixer between named snapshots while the sources play.
 * MusicType holds the chosen mix, and SwichAudio and Freeze check it before they call MoveTo.
 * Freeze leaves MusicType as it is, and Pause touches only the sources, not the mix.
 */
#include "run/AudioSwicher.hpp"

#include "host/audio/AudioMixer.hpp"
#include "host/audio/AudioSource.hpp"
#include "host/core/Registry.hpp"

namespace game {

AudioSwicher* AudioSwicher::Instance = nullptr;

void AudioSwicher::Bind(host::Fields& f) {
    f("DuuriSnapshot", DuuriSnapshot);
    f("MolliSnapshot", MolliSnapshot);
    f("MechanicsSnapshot", MechanicsSnapshot);
    f("DuuriFreezeSnapshot", DuuriFreezeSnapshot);
    f("sources", sources);
    f("MusicType", MusicType);
}

void AudioSwicher::Awake() { Instance = this; }

void AudioSwicher::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

const std::string& AudioSwicher::SnapshotFor(AUDIO_TYPE type) const {
    switch (type) {
        case AUDIO_TYPE::Molli: return MolliSnapshot;
        case AUDIO_TYPE::Mechanics: return MechanicsSnapshot;
        // Leaves the switch for the final return, which also serves a value that matches no case.
        case AUDIO_TYPE::Duuri: break;
    }
    return DuuriSnapshot;
}

void AudioSwicher::MoveTo(const std::string& snapshot, float seconds) {
    // The mixer logs a snapshot it does not have.
    engine().Get<host::AudioMixer>().TransitionTo(snapshot, seconds);
}

void AudioSwicher::StartAudios() {
    for (host::AudioSource* source : sources)
        if (source) source->Play();
    // Set directly because SwichAudio would return early when MusicType is already Duuri, its
    // default; zero seconds means no fade.
    MoveTo(DuuriSnapshot, 0);
    MusicType = AUDIO_TYPE::Duuri;
}

void AudioSwicher::SwichAudio(AUDIO_TYPE newType, float transitionTime) {
    if (newType == MusicType) return;
    MusicType = newType;
    MoveTo(SnapshotFor(newType), transitionTime);
}

void AudioSwicher::Freeze(bool enabling) {
    // Applies to the release as well: if the mix moved to Molli during a freeze, Freeze(false)
    // does nothing and Molli keeps playing.
    if (MusicType != AUDIO_TYPE::Duuri) return;
    if (enabling)
        MoveTo(DuuriFreezeSnapshot, kFreezeInTime);
    else
        MoveTo(DuuriSnapshot, kFreezeOutTime);
}

void AudioSwicher::Pause(bool pausing) {
    for (host::AudioSource* source : sources) {
        if (!source) continue;
        if (pausing)
            source->Stop();
        else
            source->Play();
    }
}

HOST_REGISTER_COMPONENT(AudioSwicher);

}  // namespace game

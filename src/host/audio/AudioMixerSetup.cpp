/*
 * Hands the scene's groups and snapshots to the engine's AudioMixer in Awake. Groups go in first,
 * so that a snapshot may name the parameters that come with them; the start snapshot goes last, as
 * it is looked up by name in the mixer.
 */
#include "host/audio/AudioMixerSetup.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Registry.hpp"

namespace host {

HOST_REGISTER_COMPONENT(AudioMixerSetup);

void AudioMixerSetup::Bind(Fields& f) {
    f("Groups", Groups);
    f("Snapshots", Snapshots);
    f("StartSnapshot", StartSnapshot);
}

void AudioMixerSetup::Awake() {
    AudioMixer& mixer = engine().Get<AudioMixer>();
    Log& log = engine().log();
    for (std::size_t i = 0; i < Groups.size(); ++i) {
        const MixerGroup& g = Groups[i];
        const int existing = mixer.FindGroup(g.Name);
        if (existing >= 0) {
            const int parent = mixer.groupParent(existing);
            if (parent < 0 || mixer.groupName(parent) != g.Parent)
                log.Info("AudioMixerSetup on '{}': Groups[{}] '{}' exists already under another parent", name(), i,
                         g.Name);
            continue;
        }
        // A parent must already be in the mixer, so list order matters: with "A" under "B" listed
        // before "B" under "Master", "A" is skipped and "B" is added.
        if (g.Name.empty() || mixer.FindGroup(g.Parent) < 0) {
            log.Info("AudioMixerSetup on '{}': Groups[{}] '{}': Name is empty or Parent '{}' is no group", name(),
                     i, g.Name, g.Parent);
            continue;
        }
        mixer.AddGroup(g.Name, g.Parent);
    }
    for (std::size_t i = 0; i < Snapshots.size(); ++i) {
        // An unknown parameter is only logged; the snapshot still goes in whole.
        for (std::size_t k = 0; k < Snapshots[i].Values.size(); ++k)
            if (!mixer.HasParameter(Snapshots[i].Values[k].Parameter))
                log.Info("AudioMixerSetup on '{}': Snapshots[{}].Values[{}].Parameter '{}' is no mixer parameter",
                         name(), i, k, Snapshots[i].Values[k].Parameter);
        mixer.AddSnapshot(Snapshots[i]);
    }
    // Zero seconds puts the values in place at once.
    if (!StartSnapshot.empty() && !mixer.TransitionTo(StartSnapshot, 0))
        log.Info("AudioMixerSetup on '{}': StartSnapshot '{}' is not one of its snapshots", name(), StartSnapshot);
}

}  // namespace host

/*
 * Shifts the pitch once, at start, on the audio source of the same object, and does nothing
 * without one.
 */
#include "decor/RandomizeAudioPitch.hpp"

#include "host/audio/AudioSource.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"

namespace game {

void RandomizeAudioPitch::Bind(host::Fields& f) { f("RandomPitch", RandomPitch); }

void RandomizeAudioPitch::Start() {
    host::AudioSource* source = GetComponent<host::AudioSource>();
    if (!source) return;
    const float half = RandomPitch / 2;
    // A pitch of 1 with the default range gives 0.9 to 1.1.
    source->Pitch = random().Range(source->Pitch - half, source->Pitch + half);
}

HOST_REGISTER_COMPONENT(RandomizeAudioPitch);

}  // namespace game

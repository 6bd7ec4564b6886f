/*
 * Keeps the listener registered with the AudioSystem while it is enabled; OnDisable uses Find so
 * that a missing system is simply skipped.
 */
#include "host/audio/AudioListener.hpp"

#include "host/audio/AudioSystem.hpp"
#include "host/core/Registry.hpp"

namespace host {

HOST_REGISTER_COMPONENT(AudioListener);

void AudioListener::Bind(Fields& f) { f("Volume", Volume); }

void AudioListener::OnEnable() { engine().Get<AudioSystem>().Register(*this); }

void AudioListener::OnDisable() {
    if (AudioSystem* system = engine().Find<AudioSystem>()) system->Unregister(*this);
}

}  // namespace host

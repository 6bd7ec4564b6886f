#pragma once
#include "host/core/Component.hpp"

namespace host {

// The ears of the scene (usually on the main camera): a master volume over everything the
// AudioSystem mixes, and a pause that silences and holds every source. With no listener
// the mix plays at full volume.
class AudioListener : public Component {
public:
    float Volume = 1;
    bool Paused = false;

    void Bind(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace host

#pragma once
#include "host/core/Behaviour.hpp"
#include "levels/LineType.hpp"

namespace host {
class TextMesh;
}

namespace game {

// The label on a distance line in the level: best distance, level complete, the next boss or
// a new plane.
class StarObject : public host::Behaviour {
public:
    LineType Type = LineType::Best;
    host::TextMesh* LineText = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
};

}  // namespace game

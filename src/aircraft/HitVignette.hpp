#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Graphic;
}

namespace game {

// The red edge of the screen when the plane is hit: Flash shows the graphic on the same
// object at full strength and it fades out over FadeTime of real time (the game may be
// frozen by the death that follows the last shield).
class HitVignette : public host::Behaviour {
public:
    float FadeTime = 0.6f;
    float Peak = 1;  // alpha at the moment of the hit

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Update() override;

    void Flash();
    // The graphic's alpha now; 0 when hidden.
    float strength() const { return left_ > 0 && FadeTime > 0 ? Peak * left_ / FadeTime : 0; }

private:
    void Apply();
    host::Graphic* graphic_ = nullptr;
    float left_ = 0;
};

}  // namespace game

#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Text;
}

namespace game {

// The coin-tripler offer: watching a rewarded video adds twice the coins of the stage, so they
// count three times.
class TriplerUi : public host::Behaviour {
public:
    host::Text* CollectedCoinsText = nullptr;

    void Bind(host::Fields& f) override;
    void OnEnable() override;
    void ButtonAdTripler();
};

}  // namespace game

#pragma once
#include "services/GameServices.hpp"

namespace game {

// The desktop's game services: a local player who is always there, so a sign-in succeeds
// at once.
class LocalGameServices final : public GameServices {
public:
    void SignIn(Callback done) override;
};

}  // namespace game

#pragma once
#include "host/core/Behaviour.hpp"

#include <string_view>

namespace game {

// The door to rewarded videos. No ad service is connected yet, so no video is ever
// available and every offer that needs one stays hidden.
class AdsIntegration : public host::Behaviour {
public:
    static AdsIntegration* Instance;

    void Awake() override;
    void OnDestroy() override;

    // Placements: "DefaultRewardedVideo", "Tripler", "Treasure".
    bool IsRewardVideoAvailable(std::string_view placement) const;
};

}  // namespace game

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
    void Start() override;
    void OnDestroy() override;

    // Placements: "DefaultRewardedVideo", "Tripler", "Treasure".
    bool IsRewardVideoAvailable(std::string_view placement) const;
    // The player accepted the privacy terms.
    void AcceptConsensus() { consented_ = true; }
    bool consented() const { return consented_; }

private:
    bool consented_ = false;
};

}  // namespace game

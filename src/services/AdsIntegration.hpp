#pragma once
#include "host/core/Behaviour.hpp"

#include <string>
#include <string_view>

namespace host {
class RewardedAds;
}

namespace game {

// The door to rewarded videos: it starts the ad service with the application key, passes the
// player's consent and the app's pauses on, tells the screens whether a video is ready, shows
// one with the game muted, and routes each reward to the screen that asked for it (by the
// placement's name). The screens ask IsRewardVideoAvailable before they offer a video.
class AdsIntegration : public host::Behaviour {
public:
    static AdsIntegration* Instance;
    static constexpr std::string_view PlacementContinueAd = "DefaultRewardedVideo";
    static constexpr std::string_view PlacementTriplerAd = "Tripler";
    static constexpr std::string_view PlacementTreasureAd = "Treasure";
    static constexpr std::string_view kRewardedVideoUnit = "REWARDED_VIDEO";

    // The ad network's application key: 8 hexadecimal characters.
    std::string AppKey = "5d3c81a2";

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    bool IsRewardVideoAvailable(std::string_view placement) const;
    void ShowAdForContinue();
    void ShowAdForTripler();
    void ShowAdForTreasure();
    // The player accepted the privacy terms: the ad service may use them.
    void AcceptConsensus();

    void HandleReward(std::string_view placement);
    void HandleClosed();

    static bool IsValidAppKey(std::string_view key);

private:
    host::RewardedAds& ads();
    void Show(std::string_view placement, const char* analyticsEvent);

    int rewardedListener_ = 0;
    int closedListener_ = 0;
};

}  // namespace game

#pragma once
#include "host/platform/RewardedAds.hpp"

#include <string>
#include <vector>

namespace host {

// Rewarded videos for tests: availability and caps are set by the test, every call is kept in
// order ("Init key unit", "SetConsent true", "Pause true", "Show Treasure"), and the test sends
// the events with Reward and Close (delivered at the next frame, as the service does).
class ScriptedRewardedAds final : public RewardedAds {
public:
    void Init(std::string_view appKey, std::string_view adUnit) override {
        calls.push_back("Init " + std::string(appKey) + " " + std::string(adUnit));
    }
    void SetConsent(bool consent) override { calls.push_back(consent ? "SetConsent true" : "SetConsent false"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "Pause true" : "Pause false"); }
    bool IsRewardedVideoAvailable() const override { return available; }
    bool IsRewardedVideoPlacementCapped(std::string_view placement) const override {
        for (const std::string& name : capped)
            if (name == placement) return true;
        return false;
    }
    void ShowRewardedVideo(std::string_view placement) override { calls.push_back("Show " + std::string(placement)); }

    void Reward(std::string_view placement) { QueueRewarded(placement); }
    void Close() { QueueClosed(); }

    bool available = true;
    std::vector<std::string> capped;
    std::vector<std::string> calls;
};

}  // namespace host

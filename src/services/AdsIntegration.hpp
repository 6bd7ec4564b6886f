#pragma once
#include "host/core/Behaviour.hpp"

#include <string_view>

namespace game {

class RewardedVideoPanel;

// The door to rewarded videos. The local stand-in plays them on the video panel; a video is
// available whenever the panel is there and not already playing. Results go to the screens
// that asked: the continue offer, or the victory screen (else the continue offer) for the
// coin tripler.
class AdsIntegration : public host::Behaviour {
public:
    static AdsIntegration* Instance;
    static constexpr std::string_view kContinuePlacement = "DefaultRewardedVideo";
    static constexpr std::string_view kTriplerPlacement = "Tripler";

    RewardedVideoPanel* VideoPanel = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Placements: "DefaultRewardedVideo", "Tripler", "Treasure".
    bool IsRewardVideoAvailable(std::string_view placement) const;
    void ShowAdForContinue();
    void ShowAdForTripler();
    // The player accepted the privacy terms.
    void AcceptConsensus() { consented_ = true; }
    bool consented() const { return consented_; }

    // Reports of the video panel.
    void VideoRewarded(std::string_view placement);
    void VideoClosed(std::string_view placement);

private:
    bool consented_ = false;
};

}  // namespace game

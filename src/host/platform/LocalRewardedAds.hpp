#pragma once
#include "host/platform/RewardedAds.hpp"

#include <filesystem>
#include <map>
#include <string>

namespace host {

class Log;

// The desktop's own rewarded videos: a presenter of the game plays them (a short panel), and
// a settings file stands in for the network's side: whether videos are to be had at all, and
// how many each placement may show in one launch. Its events are delivered as soon as the
// presenter reports how a video ended.
//
// The settings file is a JSON object: {"VideoAvailable": true, "PlacementCaps": {"Treasure": 5}}.
// A placement without a cap is never capped. A missing or bad file is logged with the file and
// the field, and leaves no video available, so every offer stays hidden.
class LocalRewardedAds final : public RewardedAds {
public:
    struct Settings {
        bool videoAvailable = false;
        std::map<std::string, int, std::less<>> placementCaps;
    };
    // Reads the settings; false (logged) when the file cannot be used.
    static bool ReadSettings(const std::filesystem::path& file, Settings& out, Log& log);

    LocalRewardedAds(Settings settings, Log& log) : settings_(std::move(settings)), log_(&log) {}

    void Init(std::string_view appKey, std::string_view adUnit) override;
    void SetConsent(bool consent) override { consent_ = consent; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    bool IsRewardedVideoAvailable() const override;
    bool IsRewardedVideoPlacementCapped(std::string_view placement) const override;
    void ShowRewardedVideo(std::string_view placement) override;
    void AttachPresenter(VideoPresenter* presenter) override;
    void DetachPresenter(VideoPresenter* presenter) override;
    void VideoFinished(bool watchedToEnd) override;
    bool BackPressed() override;

    bool initialised() const { return initialised_; }
    bool consent() const { return consent_; }
    bool paused() const { return paused_; }
    bool playing() const { return playing_; }
    int shown(std::string_view placement) const;

private:
    Settings settings_;
    Log* log_;
    VideoPresenter* presenter_ = nullptr;
    std::map<std::string, int, std::less<>> shown_;
    std::string playingPlacement_;
    bool initialised_ = false;
    bool consent_ = false;
    bool paused_ = false;
    bool playing_ = false;
};

}  // namespace host

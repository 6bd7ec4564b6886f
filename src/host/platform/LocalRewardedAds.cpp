/*
 * Reads the rewarded-video settings and plays one video at a time through an attached presenter.
 * ShowRewardedVideo needs Init, a presenter and settings that allow videos; it counts the showing
 * and marks it as playing. The end comes through VideoFinished, whether the presenter, the back
 * key or a change of presenter caused it. Counts live in memory, so the caps start afresh with
 * each new object.
 */
#include "host/platform/LocalRewardedAds.hpp"

#include "host/core/Log.hpp"
#include "host/platform/Json.hpp"

#include <fstream>
#include <sstream>

namespace host {

bool LocalRewardedAds::ReadSettings(const std::filesystem::path& file, Settings& out, Log& log) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log.Error("{}: cannot read the rewarded-video settings; no video will be offered", name);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json::Value root;
    if (!Json::Parse(text.str(), root, log, name)) return false;
    if (!root.is_object()) {
        log.Error("{}: the rewarded-video settings must be a JSON object", name);
        return false;
    }
    // Filled apart from out, so a file that fails halfway, say at an unknown field after a good
    // VideoAvailable, leaves the caller's settings as they were.
    Settings read;
    for (const auto& [key, value] : root.items()) {
        if (key == "VideoAvailable") {
            if (!value.is_boolean()) {
                log.Error("{}: VideoAvailable: expected true or false", name);
                return false;
            }
            read.videoAvailable = value.get<bool>();
        } else if (key == "PlacementCaps") {
            if (!value.is_object()) {
                log.Error("{}: PlacementCaps: expected an object of placement names and counts", name);
                return false;
            }
            for (const auto& [placement, cap] : value.items()) {
                const std::optional<std::int32_t> count = Json::AsInt32(cap);
                // A cap of 0 is allowed and blocks the placement from the start, as 0 shown
                // already reaches it.
                if (!count || *count < 0) {
                    log.Error("{}: PlacementCaps.{}: expected a whole number of at least 0", name, placement);
                    return false;
                }
                read.placementCaps[placement] = *count;
            }
        } else {
            log.Error("{}: {}: unknown field (VideoAvailable, PlacementCaps)", name, key);
            return false;
        }
    }
    out = std::move(read);
    return true;
}

void LocalRewardedAds::Init(std::string_view appKey, std::string_view adUnit) {
    initialised_ = true;
    log_->Info("Rewarded videos: local provider for application {} ({})", appKey, adUnit);
}

bool LocalRewardedAds::IsRewardedVideoAvailable() const {
    return initialised_ && presenter_ && settings_.videoAvailable && !playing_;
}

bool LocalRewardedAds::IsRewardedVideoPlacementCapped(std::string_view placement) const {
    const auto cap = settings_.placementCaps.find(placement);
    // With a cap of 5, counts 0 to 4 still play and 5 is capped, so five videos are shown.
    return cap != settings_.placementCaps.end() && shown(placement) >= cap->second;
}

int LocalRewardedAds::shown(std::string_view placement) const {
    const auto count = shown_.find(placement);
    return count == shown_.end() ? 0 : count->second;
}

void LocalRewardedAds::ShowRewardedVideo(std::string_view placement) {
    if (!IsRewardedVideoAvailable() || IsRewardedVideoPlacementCapped(placement)) {
        log_->Warning("Rewarded videos: no video to show for {}", placement);
        return;
    }
    // A refusal counts nothing. The presenter must report the end only after this call has
    // returned, since VideoFinished ignores reports while playing_ is false.
    if (!presenter_->PresentVideo(placement)) return;
    playing_ = true;
    playingPlacement_ = placement;
    auto count = shown_.find(placement);
    if (count == shown_.end()) count = shown_.emplace(std::string(placement), 0).first;
    ++count->second;
}

void LocalRewardedAds::AttachPresenter(VideoPresenter* presenter) {
    // A video of the presenter before never finishes now: it ends unrewarded.
    if (presenter != presenter_ && playing_) VideoFinished(false);
    presenter_ = presenter;
}

void LocalRewardedAds::DetachPresenter(VideoPresenter* presenter) {
    // A late detach by an earlier presenter leaves the current one in place.
    if (presenter == presenter_) AttachPresenter(nullptr);
}

void LocalRewardedAds::VideoFinished(bool watchedToEnd) {
    // A second report of the same video stops here, so its reward is queued once.
    if (!playing_) return;
    // Cleared before the events go out, so a listener already finds the video over.
    playing_ = false;
    if (watchedToEnd) QueueRewarded(playingPlacement_);
    QueueClosed();
    // The presenter reports from the frame's updates on the main thread, so the listeners
    // hear of it at once, as the game's own panel saw it end.
    DeliverPending();
}

bool LocalRewardedAds::BackPressed() {
    // False leaves the back key to the game; on true, Platform takes it.
    if (!playing_) return false;
    if (presenter_) presenter_->CloseVideo();
    // A presenter that had nothing on the screen leaves the video to end here, unrewarded.
    if (playing_) VideoFinished(false);
    return true;
}

}  // namespace host

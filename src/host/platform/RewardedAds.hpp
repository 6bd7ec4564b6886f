#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// Draws a rewarded video for a provider that has no player of its own (the local one). The
// presenter tells the provider how the video ended through VideoFinished.
class VideoPresenter {
public:
    virtual ~VideoPresenter() = default;
    // Starts playing a video for the placement; false when it cannot (one is playing).
    virtual bool PresentVideo(std::string_view placement) = 0;
    // Ends the playing video before its time, as its close button does.
    virtual void CloseVideo() = 0;
};

// The ad-mediation service, as far as rewarded videos go. Its two events (a video earned its
// reward, a video closed) are queued as they happen and delivered to the listeners in
// DeliverPending (the Platform module's BeginFrame), on the main thread.
class RewardedAds {
public:
    using RewardedListener = std::function<void(std::string_view placement)>;
    using ClosedListener = std::function<void()>;

    virtual ~RewardedAds() = default;

    virtual void Init(std::string_view appKey, std::string_view adUnit) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsRewardedVideoPlacementCapped(std::string_view placement) const = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;
    // A provider that draws its own videos ignores these. Detach lets go of the presenter only
    // when it is the attached one (a newer one may have taken its place).
    virtual void AttachPresenter(VideoPresenter* presenter) { (void)presenter; }
    virtual void DetachPresenter(VideoPresenter* presenter) { (void)presenter; }
    // How the presented video ended: watched to its end (rewarded, then closed) or closed
    // early (closed only). A provider that draws its own videos ignores this.
    virtual void VideoFinished(bool watchedToEnd) { (void)watchedToEnd; }
    // The device's back key was released. While a video of a presenter is on the screen the
    // key is the video's, as a phone gives it to a video's own window: the video closes early
    // (closed, not rewarded) and the answer is true, so the key reaches nothing under it.
    // Otherwise false: the key is the game's. A provider that draws its own videos has its
    // own window and never sees the key here.
    virtual bool BackPressed() { return false; }

    // Ids for RemoveListener.
    int AddRewardedListener(RewardedListener listener);
    int AddClosedListener(ClosedListener listener);
    void RemoveListener(int id);

    void DeliverPending();

protected:
    void QueueRewarded(std::string_view placement) { pending_.push_back({true, std::string(placement)}); }
    void QueueClosed() { pending_.push_back({false, {}}); }

private:
    struct Event {
        bool rewarded;
        std::string placement;
    };
    std::vector<std::pair<int, RewardedListener>> rewarded_;
    std::vector<std::pair<int, ClosedListener>> closed_;
    int nextId_ = 1;
    std::vector<Event> pending_;
    std::vector<Event> delivering_;
};

}  // namespace host

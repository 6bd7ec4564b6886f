#pragma once
#include "host/core/Behaviour.hpp"
#include "host/platform/RewardedAds.hpp"

#include <string>
#include <string_view>

namespace host {
class Text;
}

namespace game {

// The desktop's rewarded "video": a full-screen panel of the game's own art that counts down a
// few seconds. It plays the videos of the local ad provider: played to the end it tells the
// provider the video was watched (reward, then close); closed early, by its close button or the
// back key, that it was not (close only). Runs on unscaled time, so it plays over a paused game.
class RewardedVideoPanel : public host::Behaviour, public host::VideoPresenter {
public:
    float Seconds = 3;
    host::Text* CountText = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool PresentVideo(std::string_view placement) override;
    // The back key while the video plays (the provider hands it over): as the close button.
    void CloseVideo() override { ButtonClose(); }
    // The close button: ends the video, rewarded only when its time has run out.
    void ButtonClose();

    bool playing() const { return playing_; }
    float remaining() const { return remaining_; }
    const std::string& placement() const { return placement_; }

private:
    void ShowCount();
    void Finish(bool watchedToEnd);

    std::string placement_;
    float remaining_ = 0;
    int shownSeconds_ = -1;
    bool playing_ = false;
};

}  // namespace game

#pragma once
#include "host/core/Behaviour.hpp"

#include <string>
#include <string_view>

namespace host {
class Text;
}

namespace game {

// The local rewarded "video": a full-screen panel that counts down a few seconds. Played to
// the end it reports the reward, then the close; closed early it reports only the close.
// Runs on unscaled time, so it plays over a paused game.
class RewardedVideoPanel : public host::Behaviour {
public:
    float Seconds = 3;
    host::Text* CountText = nullptr;

    void Bind(host::Fields& f) override;
    void Update() override;

    // Plays a video for a placement; refused (false) while one is playing.
    bool Play(std::string_view placement);
    // The close button: ends the video, rewarded or not.
    void ButtonClose();

    bool playing() const { return playing_; }
    float remaining() const { return remaining_; }

private:
    void ShowCount();

    std::string placement_;
    float remaining_ = 0;
    int shownSeconds_ = -1;
    bool playing_ = false;
    bool rewarded_ = false;
};

}  // namespace game

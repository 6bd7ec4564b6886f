#pragma once

namespace host {
class Engine;
}

namespace game {

// The game's one entry point for asking the player to rate the game in the store. The phone
// build's native prompt is not on this platform: the request says so in the log and goes to
// the host's stand-in for the store's prompt (the desktop's app services, which only count
// it).
class IOSReviewRequest {
public:
    static constexpr const char* kNotPerformed =
        "Native iOS review request wasn't performed due to incompatible platform.";

    static void RequestReview(host::Engine& engine);
};

}  // namespace game

#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// Application services: quitting, opening a web address in the system browser, what the
// program runs on, its frame-rate target and its data folder.
class AppServices {
public:
    virtual ~AppServices() = default;

    // The game's own application identifier (as app stores know it).
    static constexpr const char* kApplicationId = "com.skyrush.game";

    // Asks the program to end; the main loop reads quitRequested() after each frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens an http or https address; anything else is refused and logged (false).
    virtual bool OpenURL(std::string_view address) = 0;
    virtual std::string platformName() const = 0;
    virtual std::string versionText() const = 0;
    // Where the game keeps its files.
    virtual const std::filesystem::path& dataFolder() const = 0;

    // Asks the platform for its app-rating prompt. A desktop has no store to rate in: the
    // request is counted.
    void RequestReview() { ++reviewRequests_; }
    int reviewRequests() const { return reviewRequests_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // True for "http://host..." and "https://host..." (scheme in any case) without spaces or
    // control characters, at most 2048 bytes.
    static bool IsWebAddress(std::string_view address);

private:
    bool quitRequested_ = false;
    int reviewRequests_ = 0;
    int targetFrameRate_ = 60;
};

}  // namespace host

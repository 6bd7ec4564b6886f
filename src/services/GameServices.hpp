#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The platform's game services as GameCenter uses them: sign-in and sign-out, and the
// achievements. Each request answers once through its callback, on the main thread.
class GameServices {
public:
    struct Result {
        bool succeeded = false;
        std::string message;  // the error's full message on failure
    };
    using Callback = std::function<void(const Result&)>;

    virtual ~GameServices() = default;
    virtual void SignIn(Callback done) = 0;
    virtual void SignOut(Callback done) = 0;
    virtual void UnlockAchievement(std::string_view id, Callback done) = 0;
    // The ids unlocked so far, as the services know them.
    virtual std::vector<std::string> UnlockedAchievements() const = 0;
};

}  // namespace game

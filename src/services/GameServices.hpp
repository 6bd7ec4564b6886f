#pragma once
#include <functional>
#include <string>

namespace game {

// The platform's game services as GameCenter uses them: sign-in with a result callback.
// Results arrive on the main thread.
class GameServices {
public:
    struct Result {
        bool succeeded = false;
        std::string message;  // the error's full message on failure
    };
    using Callback = std::function<void(const Result&)>;

    virtual ~GameServices() = default;
    virtual void SignIn(Callback done) = 0;
};

}  // namespace game

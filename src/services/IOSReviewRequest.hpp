#pragma once

namespace host {
class Log;
}

namespace game {

// The store-review request of the phone build. This platform has no such request: it only
// says so in the log.
class IOSReviewRequest {
public:
    static void RequestReview(host::Log& log);
};

}  // namespace game

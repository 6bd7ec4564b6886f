#include "services/IOSReviewRequest.hpp"

#include "host/core/Log.hpp"

namespace game {

void IOSReviewRequest::RequestReview(host::Log& log) {
    log.Info("Native iOS review request wasn't performed due to incompatible platform.");
}

}  // namespace game

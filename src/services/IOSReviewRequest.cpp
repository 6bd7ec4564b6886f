/*
 * Logs that the native prompt was not performed, then passes the request to the platform's app
 * services.
 */
#include "services/IOSReviewRequest.hpp"

#include "host/core/Engine.hpp"
#include "host/platform/Platform.hpp"

namespace game {

void IOSReviewRequest::RequestReview(host::Engine& engine) {
    engine.log().Info(kNotPerformed);
    engine.Get<host::Platform>().app().RequestReview();
}

}  // namespace game

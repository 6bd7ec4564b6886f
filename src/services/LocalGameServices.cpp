#include "services/LocalGameServices.hpp"

namespace game {

void LocalGameServices::SignIn(Callback done) {
    if (done) done(Result{true, {}});
}

}  // namespace game

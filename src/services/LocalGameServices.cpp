/*
 * Answers sign-in and sign-out with success before the call returns, and keeps the unlocked
 * achievement ids as one JSON array of strings under a single key. Unlocking reads the whole list,
 * appends the id and writes everything back, so nothing is cached in the object.
 */
#include "services/LocalGameServices.hpp"

#include "host/platform/Json.hpp"
#include "persistence/GameDataController.hpp"

#include <algorithm>

namespace game {

void LocalGameServices::SignIn(Callback done) {
    if (done) done(Result{true, {}});
}

void LocalGameServices::SignOut(Callback done) {
    if (done) done(Result{true, {}});
}

std::vector<std::string> LocalGameServices::UnlockedAchievements() const {
    std::vector<std::string> ids;
    if (!GameDataController::Exists(kUnlockedKey)) return ids;
    // The false turns parse exceptions off: damaged text gives a value that is not an array and so
    // reads as no achievements.
    host::Json::Value list = host::Json::Value::parse(GameDataController::Load<std::string>(kUnlockedKey), nullptr,
                                                      false);
    if (!list.is_array()) return ids;
    for (const host::Json::Value& id : list)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

void LocalGameServices::UnlockAchievement(std::string_view id, Callback done) {
    std::vector<std::string> ids = UnlockedAchievements();
    bool stored = true;
    // An id already listed is not written again, yet still answers success because stored starts
    // out true.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.emplace_back(id);
        host::Json::Value list = host::Json::Value::array();
        for (const std::string& i : ids) list.push_back(i);
        stored = GameDataController::Save<std::string>(host::Json::Dump(list), kUnlockedKey);
    }
    if (!done) return;
    if (stored)
        done(Result{true, {}});
    else
        done(Result{false, "the achievement could not be stored"});
}

}  // namespace game

#include "levels/LevelRules.hpp"

#include "levels/WaveController.hpp"

#include <fmt/format.h>

namespace game {

void LevelRules::Check(const host::Json::Value& level, int number, const std::string& file,
                       std::vector<std::string>& problems) {
    const host::Json::Value* waves = host::Json::Member(level, "Waves");
    const host::Json::Value* boss = host::Json::Member(level, "IsBoss");
    const bool isBoss = boss && host::Json::ToBool(*boss);
    const host::Json::Value* nameValue = host::Json::Member(level, "Name");
    const std::string name = nameValue ? host::Json::ToString(*nameValue) : "";

    const bool bossDue = number > 0 && number % kBossEvery == 0;
    if (bossDue && !isBoss)
        problems.push_back(fmt::format("{}: level {} is not a boss level (a boss every {}th level)", file, number,
                                       kBossEvery));
    if (!bossDue && isBoss)
        problems.push_back(fmt::format("{}: level {} is a boss level between the sixth ones", file, number));
    if (bossDue && isBoss) {
        const std::string prefix = fmt::format("{} ", number / kBossEvery);
        if (name.rfind(prefix, 0) != 0)
            problems.push_back(fmt::format("{}: /Name: the boss level's name \"{}\" does not begin with its boss "
                                           "number {}",
                                           file, name, number / kBossEvery));
    }

    if (!waves || !waves->is_array() || waves->empty()) return;
    for (std::size_t i = 1; i < waves->size(); ++i)
        if ((*waves)[i] == (*waves)[i - 1])
            problems.push_back(fmt::format("{}: /Waves/{}: the same wave as the one before", file, i));

    if (isBoss) return;
    const std::size_t last = waves->size() - 1;
    const host::Json::Value* objects = host::Json::Member((*waves)[last], "Objects");
    if (!objects || !objects->is_array()) return;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const host::Json::Value* position = host::Json::Member((*objects)[i], "Position");
        if (!position || !position->is_array() || position->empty()) continue;
        const float x = host::Json::ToFloat((*position)[0]);
        if (x > WaveController::GoalX)
            problems.push_back(fmt::format("{}: /Waves/{}/Objects/{}/Position: x {} lies beyond the goal line at {}",
                                           file, last, i, x, WaveController::GoalX));
    }
}

}  // namespace game

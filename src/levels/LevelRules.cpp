/*
 * Judges a level's raw JSON against the campaign's rules without building a wave. Check compares
 * the boss flag with BossDue, then looks at a boss level's name and at repeated waves, and stops
 * there for boss levels; the others go on to the course length and the goal line. CourseSeconds
 * adds up the wave starts and divides by the level's speed, with a negative result for no course.
 * Problems are appended, so one call can report several.
 */
#include "levels/LevelRules.hpp"

#include "levels/WaveController.hpp"
#include "levels/WaveDetails.hpp"
#include "services/GameCenter.hpp"

#include <fmt/format.h>

namespace game {

namespace {

bool IsBoss(const host::Json::Value& level) {
    const host::Json::Value* boss = host::Json::Member(level, "IsBoss");
    return boss && host::Json::ToBool(*boss);
}

// The x of a wave's start: its StartPosition, else the default of every wave.
float StartX(const host::Json::Value& wave) {
    const host::Json::Value* start = host::Json::Member(wave, "StartPosition");
    if (start && start->is_array() && !start->empty()) return host::Json::ToFloat((*start)[0]);
    return WaveDetails::kDefaultStartX;
}

}  // namespace

// Levels 6 to 10 are due, then only multiples of 6: 11 is not, 12 and 18 are.
bool LevelRules::BossDue(int number) {
    if (number >= kFirstBosses && number <= kLastOfFirstBosses) return true;
    return number > kLastOfFirstBosses && number % kBossEvery == 0;
}

float LevelRules::CourseSeconds(const host::Json::Value& level) {
    const host::Json::Value* waves = host::Json::Member(level, "Waves");
    if (IsBoss(level) || !waves || !waves->is_array() || waves->empty()) return -1;
    const host::Json::Value* speedValue = host::Json::Member(level, "LevelSpeed");
    // A level without LevelSpeed is timed at the default that a fresh WaveLevel carries.
    const float speed = speedValue ? host::Json::ToFloat(*speedValue) : WaveLevel().LevelSpeed;
    // Keeps a speed of zero out of the division below.
    if (speed <= 0) return -1;
    // Each wave after the first starts when the one before reaches the plane.
    float course = kFirstWaveStart + WaveController::GoalX;
    // The first wave's StartPosition is left out, as kFirstWaveStart stands for it. Two later
    // waves starting at 30 give 23.5 + GoalX + 60 units of course.
    for (std::size_t i = 1; i < waves->size(); ++i) course += StartX((*waves)[i]);
    return course / speed;
}

void LevelRules::Check(const host::Json::Value& level, int number, const std::string& file,
                       std::vector<std::string>& problems) {
    const host::Json::Value* waves = host::Json::Member(level, "Waves");
    const bool isBoss = IsBoss(level);
    const host::Json::Value* nameValue = host::Json::Member(level, "Name");
    const std::string name = nameValue ? host::Json::ToString(*nameValue) : "";

    const bool bossDue = BossDue(number);
    if (bossDue && !isBoss)
        problems.push_back(fmt::format("{}: level {} is not a boss level (bosses at levels {} to {}, then every {}th)",
                                       file, number, kFirstBosses, kLastOfFirstBosses, kBossEvery));
    if (!bossDue && isBoss)
        problems.push_back(fmt::format("{}: level {} is a boss level between the boss levels", file, number));
    if (isBoss) {
        // The achievement goes by the name's first digit; entry 0 of the table is none.
        const std::size_t achievements = GameCenter::AndroidUBossAchievements.size();
        // "2 TWIN SHIELD" passes; "12 SHIELD" fails because its second character is no space, and
        // "2 " fails for having nothing after the space.
        const bool numbered = name.size() > 2 && name[0] >= '1' && name[1] == ' ' &&
                              static_cast<std::size_t>(name[0] - '0') < achievements;
        if (!numbered)
            problems.push_back(fmt::format("{}: /Name: the boss level's name \"{}\" does not begin with a boss "
                                           "number from 1 to {} and a space",
                                           file, name, achievements - 1));
    }

    if (!waves || !waves->is_array() || waves->empty()) return;
    for (std::size_t i = 1; i < waves->size(); ++i)
        if ((*waves)[i] == (*waves)[i - 1])
            problems.push_back(fmt::format("{}: /Waves/{}: the same wave as the one before", file, i));

    if (isBoss) return;
    const float seconds = CourseSeconds(level);
    // Number 0 is exempt, and a course of exactly 42 or 90 s passes.
    if (number > 0 && seconds >= 0 && (seconds < kShortestCourse || seconds > kLongestCourse))
        problems.push_back(fmt::format("{}: the course takes {:.1f} s (from {} to {} s)", file, seconds,
                                       kShortestCourse, kLongestCourse));
    // Only the last wave carries the goal line. The list is known not to be empty here, so the
    // subtraction cannot wrap.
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

#pragma once
#include "host/platform/Json.hpp"

#include <string>
#include <vector>

namespace game {

// The campaign's rules for a level file, beyond what the loader checks: no two consecutive
// waves alike, nothing placed beyond the goal line of the last wave (a boss level has none:
// it ends with its boss), a course of about 45 to 90 s, and the boss levels where the
// campaign puts them, each named with its boss number first ("2 TWIN SHIELD"), a number with
// a boss achievement. Each problem is one line naming the file.
class LevelRules {
public:
    // The first five bosses fight at levels 6 to 10 (their record numbers are older than the
    // rule); from there on a boss closes every sixth level: 12, 18, 24, 30, ...
    static constexpr int kBossEvery = 6;
    static constexpr int kFirstBosses = 6, kLastOfFirstBosses = 10;
    // The course of a level from the first wave's start to the goal line, in seconds at its
    // speed. The shortest shipped level, the harbour run, takes 43.9 s.
    static constexpr float kShortestCourse = 42, kLongestCourse = 90;
    // Where the first wave starts on the portrait 9:16 screen the balance runs use.
    static constexpr float kFirstWaveStart = 23.5f;

    static bool BossDue(int number);
    // The seconds from the first wave's start to the goal line, or a negative value for a
    // level that has no course (a boss fight, no waves).
    static float CourseSeconds(const host::Json::Value& level);
    // `number` is the level's number in the list (0 the tutorial, which no course rule binds),
    // `file` its name for the messages.
    static void Check(const host::Json::Value& level, int number, const std::string& file,
                      std::vector<std::string>& problems);
};

}  // namespace game

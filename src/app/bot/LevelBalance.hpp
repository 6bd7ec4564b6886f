#pragma once
#include <string>
#include <vector>

namespace host {
class ScriptedKeyValueStore;
}

namespace app {

// The balance figures of a level: the bot plays it several times with different seeds, each
// time from a fresh save in memory where the earlier levels are passed and the upgrades a
// player would own by then are bought (kOwned, the table of docs/balance.md). Nothing is read
// from or written to a data folder.
class LevelBalance {
public:
    // Upgrade levels owned before a level: cannon, fire rate, critical, magnet, items (how often
    // coin bundles fly in; the tutorial gives the first one).
    struct Owned {
        int cannon = 0, fireRate = 0, critical = 0, magnet = 0, items = 0;
    };
    // What one purchase adds to a track's value (critical: 8, as the upgrade itself adds).
    static constexpr float kCannonStep = 10, kFireRateStep = 5, kMagnetStep = 10, kItemsStep = 10;
    static constexpr float kTimeLimit = 180;  // seconds of play before a run counts as failed

    struct Run {
        bool passed = false;  // won at the first try, never shot down
        int score = 0, hits = 0, coins = 0;
        float seconds = 0;  // from the level's start to its end, the plane's fall or the time limit
    };
    struct Line {
        int level = 0, runs = 0, passes = 0;
        int medianScore = 0, medianHits = 0, medianCoins = 0;
        float medianSeconds = 0;
    };

    static Owned OwnedBefore(int level);
    // The saves of a player about to play `level`: the levels before it passed, the upgrades
    // of OwnedBefore(level) bought.
    static void PrepareSave(host::ScriptedKeyValueStore& store, int level);
    // The levels of the shipped campaign.
    static int LevelCount();
    static Run Play(int level, unsigned seed);
    // Runs with the seeds 1 to runs.
    static Line Measure(int level, int runs);
    // "level 3: pass 5/6 (83%), median score 2140, hits 1, coins 35, 61.2 s"
    static std::string Format(const Line& line);
    // The table of docs/balance.md's upgrades, in Markdown.
    static std::string OwnedTable();
};

}  // namespace app

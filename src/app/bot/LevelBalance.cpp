/*
 * Simulates whole runs of a level without a window and condenses them into balance figures. Each
 * run gets its own engine and an in-memory save, and the bot supplies all its input. The save has
 * to be filled and installed before the scene loads, and the simulation then advances in fixed
 * steps until a win, a defeat or a time limit. Medians over several seeds go into one line of
 * text, and the upgrade table that shapes the saves can be printed as Markdown.
 */
#include "app/bot/LevelBalance.hpp"

#include "app/bot/AutoPlayer.hpp"
#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "host/render/Screen.hpp"
#include "levels/LevelLoader.hpp"
#include "levels/WaveController.hpp"
#include "persistence/SaveGame.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace app {

namespace {

// Before level N (row N; later levels take the last row). The tutorial gives one items level;
// after it a player earns about one purchase a level and spreads them over the tracks; from
// level 12 on the prices have grown past a level's coins, so a purchase comes every second
// level, until the tracks are full (five purchases, the sixth level of a track).
constexpr LevelBalance::Owned kOwned[] = {
    {0, 0, 0, 0, 0},  // the tutorial
    {0, 0, 0, 0, 1}, {1, 0, 0, 0, 1}, {1, 1, 0, 0, 1}, {2, 1, 0, 1, 1}, {2, 1, 1, 1, 1},
    {3, 2, 1, 1, 1}, {3, 2, 1, 1, 2}, {4, 2, 1, 2, 2}, {4, 3, 2, 2, 2}, {5, 3, 2, 2, 2},
    {5, 3, 2, 2, 2}, {5, 3, 3, 2, 2}, {5, 3, 3, 2, 2}, {5, 4, 3, 2, 2}, {5, 4, 3, 2, 2},  // 11-15
    {5, 4, 3, 3, 2}, {5, 4, 3, 3, 2}, {5, 4, 4, 3, 2}, {5, 4, 4, 3, 2}, {5, 5, 4, 3, 2},  // 16-20
    {5, 5, 4, 3, 2}, {5, 5, 4, 3, 3}, {5, 5, 4, 3, 3}, {5, 5, 5, 3, 3}, {5, 5, 5, 3, 3},  // 21-25
    {5, 5, 5, 4, 3}, {5, 5, 5, 4, 3}, {5, 5, 5, 4, 4}, {5, 5, 5, 4, 4}, {5, 5, 5, 5, 4},  // 26-30
};
// Taken from the array, so a new row at the end moves both the clamp in OwnedBefore and the "and
// later" label.
constexpr int kOwnedRows = static_cast<int>(sizeof kOwned / sizeof kOwned[0]);

// Takes a copy because sorting reorders the values.
template <class T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    // An even count takes the upper of the two middle values, with no averaging: 10, 20, 30, 40
    // gives index 2, so 30.
    return values[values.size() / 2];
}

// A track is saved as two entries that must agree: a level counting from 1 and the value it has
// reached. Three cannon purchases store DefG = 4 and DefGF = 50 + 10 * 3 = 80.
void Buy(host::ScriptedKeyValueStore& store, const char* levelKey, const char* valueKey, int bought, float base,
         float step) {
    // With nothing bought both keys stay absent, rather than being stored as level 1.
    if (bought <= 0) return;
    store.values[levelKey] = std::int32_t{1 + bought};
    store.values[valueKey] = base + step * static_cast<float>(bought);
}

}  // namespace

// Out-of-range levels are clamped to the table: 45 reads row 30, and -1 reads row 0.
LevelBalance::Owned LevelBalance::OwnedBefore(int level) { return kOwned[std::clamp(level, 0, kOwnedRows - 1)]; }

// Marks only the levels below `level`, so that it is the first one not passed and the bot picks it
// on the map. Level 3 writes LD_r0, LD_r1 and LD_r2.
void LevelBalance::PrepareSave(host::ScriptedKeyValueStore& store, int level) {
    for (int passed = 0; passed < level; ++passed) store.values["LD_r" + std::to_string(passed)] = std::int32_t{100};
    const Owned owned = OwnedBefore(level);
    Buy(store, "DefG", "DefGF", owned.cannon, 50, kCannonStep);
    Buy(store, "FirU", "FirUF", owned.fireRate, 20, kFireRateStep);
    Buy(store, "CriU", "CriUF", owned.critical, 8, 8);
    Buy(store, "MagU", "MagUF", owned.magnet, 50, kMagnetStep);
    Buy(store, "IteU", "IteUF", owned.items, 30, kItemsStep);
}

// Reads the list in a throwaway engine with logging silenced. The errors are dropped with it, so a
// caller sees nothing but the count.
int LevelBalance::LevelCount() {
    host::Engine scratch;
    scratch.log().SetSink(nullptr);
    std::vector<std::string> errors;
    return static_cast<int>(
        game::LevelLoader::ReadList(scratch.Get<host::Content>(), game::WaveController::kDefaultLevelList, errors)
            .size());
}

LevelBalance::Run LevelBalance::Play(int level, unsigned seed) {
    host::Engine engine(seed);
    engine.log().SetSink(nullptr);
    host::Screen& screen = engine.Get<host::Screen>();
    screen.width = 540;
    screen.height = 960;
    auto store = std::make_unique<host::ScriptedKeyValueStore>(engine.log());
    PrepareSave(*store, level);
    // The store must be in place before the scene loads, so that objects reading saves as they
    // start find the prepared ones. The platform takes ownership here.
    engine.Get<host::Platform>().Install(std::move(store));
    Run run;
    // A failed load returns a run with zero figures and no pass, which Measure still counts in its
    // medians.
    if (!engine.Get<host::SceneLoader>().LoadScene(1)) return run;
    AutoPlayer& bot = engine.Get<AutoPlayer>();

    constexpr float kFrame = 1.0f / 60.0f;
    float started = -1;
    for (int frame = 0; !bot.levelsWon().count(level); ++frame) {
        engine.Step(kFrame);
        const float now = static_cast<float>(frame) * kFrame;
        const game::WaveController* waves = game::WaveController::Instance;
        // The instances are looked up again each frame because neither need exist while the menus
        // show. The level check keeps another level's figures out of this run.
        const bool here = waves && game::SaveGame::Instance && game::SaveGame::Instance->CurrentLevel == level;
        if (here && started < 0 && waves->running()) started = now;
        // Copied on every running frame, so the last values remain once the waves stop.
        if (here && waves->running()) {
            run.score = waves->StageScore + waves->StageComboScore;
            run.hits = waves->StageHitCounter;
            run.coins = waves->StageCoinCounter;
        }
        // This is simulated time, frames times 1/60 s, so the speed of the machine does not affect
        // it. A level that has not started after 60 such seconds is given up with zero figures.
        if (started >= 0) run.seconds = now - started;
        // The first time the plane is shot down ends the run: its figures are that try's.
        if (bot.defeats() > 0 || run.seconds >= kTimeLimit || (started < 0 && now > 60)) break;
    }
    run.passed = bot.levelsWon().count(level) > 0 && bot.defeats() == 0;
    return run;
}

// Failed runs go into the medians too, so a low median score can come from early defeats as well
// as from a poor level.
LevelBalance::Line LevelBalance::Measure(int level, int runs) {
    Line line;
    line.level = level;
    line.runs = runs;
    std::vector<int> scores, hits, coins;
    std::vector<float> seconds;
    for (int i = 0; i < runs; ++i) {
        const Run run = Play(level, static_cast<unsigned>(i + 1));
        line.passes += run.passed ? 1 : 0;
        scores.push_back(run.score);
        hits.push_back(run.hits);
        coins.push_back(run.coins);
        seconds.push_back(run.seconds);
    }
    line.medianScore = Median(scores);
    line.medianHits = Median(hits);
    line.medianCoins = Median(coins);
    line.medianSeconds = Median(seconds);
    return line;
}

std::string LevelBalance::Format(const Line& line) {
    // Adding half the divisor rounds to the nearest percent: 5 of 6 gives (500 + 3) / 6 = 83. Zero
    // runs print 0% instead of dividing by zero.
    const int percent = line.runs > 0 ? (line.passes * 100 + line.runs / 2) / line.runs : 0;
    return fmt::format("level {}: pass {}/{} ({}%), median score {}, hits {}, coins {}, {:.1f} s", line.level,
                       line.passes, line.runs, percent, line.medianScore, line.medianHits, line.medianCoins,
                       line.medianSeconds);
}

std::string LevelBalance::OwnedTable() {
    std::string out = "| before level | cannon | fire rate | critical | magnet | items |\n|---|---|---|---|---|---|\n";
    for (int level = 0; level < kOwnedRows; ++level) {
        const Owned o = kOwned[level];
        out += fmt::format("| {}{} | {} | {} | {} | {} | {} |\n", level, level + 1 == kOwnedRows ? " and later" : "",
                           o.cannon, o.fireRate, o.critical, o.magnet, o.items);
    }
    return out;
}

}  // namespace app

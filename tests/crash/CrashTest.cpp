// The crash test: runs the real game headless with the bot on one data folder and kills it
// (SIGKILL) at random moments, again and again. After every run the store must open, pass
// SQLite's integrity check, and hold every value it held before, none of them gone back:
// the save record's members and the level records only ever grow (the fewest hits only
// ever shrink), and no key vanishes.
//
//   skyrush_crashtest --game build/default/skyrush [--kills 200] [--seed 1] [--data-dir DIR]
//
// Prints the kills, the corruptions and the values lost; exits 1 when either count is not 0.
#include "host/platform/Json.hpp"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

struct Options {
    std::string game;
    int kills = 200;
    unsigned seed = 1;
    std::filesystem::path dataDir;
    int frames = 30000;  // longer than any kill delay: the kill, not the end, stops most runs
    int maxDelayMs = 3000;
};

// What the store holds: numbers as doubles (every stored number fits one exactly enough to
// compare), text as text.
using Stored = std::variant<double, std::string>;
using Snapshot = std::map<std::string, Stored>;

// Opens the store as the game does and reads every entry; false when it cannot be opened or
// fails its integrity check.
bool ReadStore(const std::filesystem::path& file, Snapshot& out, std::string& problem) {
    out.clear();
    if (!std::filesystem::exists(file)) return true;  // killed before the first write
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "no memory");
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    bool ok = true;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        std::string result = text ? reinterpret_cast<const char*>(text) : "";
        if (result != "ok") {
            problem = "integrity check: " + result;
            ok = false;
        }
    } else {
        problem = std::string("integrity check failed: ") + sqlite3_errmsg(db);
        ok = false;
    }
    sqlite3_finalize(check);

    sqlite3_stmt* rows = nullptr;
    bool hasTable = ok && sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &rows, nullptr) == SQLITE_OK;
    while (hasTable && sqlite3_step(rows) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        if (sqlite3_column_type(rows, 1) == SQLITE_TEXT)
            out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
        else
            out[key] = sqlite3_column_double(rows, 1);
    }
    sqlite3_finalize(rows);
    sqlite3_close_v2(db);
    return ok;
}

// The save record's members as numbers, under "Savedata_0/M" and so on.
void ExpandRecords(Snapshot& snapshot) {
    Snapshot members;
    for (const auto& [key, value] : snapshot) {
        if (key.rfind("Savedata_", 0) != 0 || !std::holds_alternative<std::string>(value)) continue;
        host::Json::Value json;
        try {
            json = host::Json::Value::parse(std::get<std::string>(value));
        } catch (const host::Json::Value::exception&) {
            continue;  // reported by the comparison: the text member goes missing
        }
        if (!json.is_object()) continue;
        for (const auto& [member, number] : json.items())
            if (number.is_number()) members[key + "/" + member] = number.get<double>();
    }
    snapshot.insert(members.begin(), members.end());
}

// Fewer is better for these keys; every other number only ever grows.
bool ShrinksOnly(const std::string& key) { return key.rfind("LD_h", 0) == 0; }
// Keys that may change either way: choices rather than progress.
bool FreeToChange(const std::string& key) {
    return key == "SPlane" || key == "Language" || (key.rfind("Savedata_", 0) == 0 && key.find('/') == std::string::npos);
}

int CompareSnapshots(const Snapshot& before, const Snapshot& after, int run) {
    int lost = 0;
    for (const auto& [key, old] : before) {
        auto it = after.find(key);
        if (it == after.end()) {
            std::printf("run %d: \"%s\" vanished\n", run, key.c_str());
            ++lost;
            continue;
        }
        if (FreeToChange(key) || !std::holds_alternative<double>(old) || !std::holds_alternative<double>(it->second))
            continue;
        double was = std::get<double>(old), now = std::get<double>(it->second);
        bool back = ShrinksOnly(key) ? now > was : now < was;
        if (back) {
            std::printf("run %d: \"%s\" went back from %g to %g\n", run, key.c_str(), was, now);
            ++lost;
        }
    }
    return lost;
}

int CountCorruptFiles(const std::filesystem::path& folder) {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++count;
    return count;
}

// Starts the game; its output goes to game.log in the data folder.
pid_t StartGame(const Options& o, unsigned seed) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    std::string log = (o.dataDir / "game.log").string();
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    std::string frames = std::to_string(o.frames), seedText = std::to_string(seed), dir = o.dataDir.string();
    execl(o.game.c_str(), o.game.c_str(), "--headless", "--autoplay", "--frames", frames.c_str(), "--seed",
          seedText.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    std::perror("exec");
    _exit(127);
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--game") o.game = value;
        else if (flag == "--kills") o.kills = std::atoi(value.c_str());
        else if (flag == "--seed") o.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else if (flag == "--data-dir") o.dataDir = value;
        else if (flag == "--frames") o.frames = std::atoi(value.c_str());
        else if (flag == "--max-delay-ms") o.maxDelayMs = std::atoi(value.c_str());
        else return false;
    }
    return !o.game.empty() && o.kills > 0 && o.frames > 0 && o.maxDelayMs > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (argc % 2 == 0 || !ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s --game PATH [--kills N] [--seed S] [--data-dir DIR] [--frames F] [--max-delay-ms MS]\n",
                     argv[0]);
        return 2;
    }
    if (o.dataDir.empty()) o.dataDir = std::filesystem::temp_directory_path() / ("skyrush-crash-" + std::to_string(getpid()));
    std::filesystem::remove_all(o.dataDir);
    std::filesystem::create_directories(o.dataDir);
    const std::filesystem::path store = o.dataDir / "store.db";

    std::mt19937 random(o.seed);
    Snapshot known;
    int kills = 0, corruptions = 0, lost = 0, completed = 0, runs = 0;
    // Kills land within the shortest run seen so far, so that most runs are killed however
    // fast the machine is; a run that ends before its kill is checked too. The loop stops
    // once enough kills landed.
    int longestDelayMs = o.maxDelayMs;
    while (kills < o.kills && runs < o.kills * 10) {
        ++runs;
        const auto started = std::chrono::steady_clock::now();
        pid_t pid = StartGame(o, o.seed + static_cast<unsigned>(runs));
        if (pid < 0) {
            std::perror("fork");
            return 2;
        }
        const auto due = started + std::chrono::milliseconds(
                                       std::uniform_int_distribution<int>(0, longestDelayMs)(random));
        int status = 0;
        bool ended = false;
        while (std::chrono::steady_clock::now() < due) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
        } else {
            ++completed;
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                    started);
            longestDelayMs = std::max(1, std::min(longestDelayMs, static_cast<int>(took.count() * 9 / 10)));
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::printf("run %d: the game ended with status %d (see %s)\n", runs, status,
                            (o.dataDir / "game.log").c_str());
                ++corruptions;
            }
        }

        Snapshot now;
        std::string problem;
        if (!ReadStore(store, now, problem)) {
            std::printf("run %d: %s\n", runs, problem.c_str());
            ++corruptions;
            continue;
        }
        int aside = CountCorruptFiles(o.dataDir);
        if (aside > 0) {
            std::printf("run %d: the game moved a store aside as corrupt\n", runs);
            corruptions += aside;
            break;
        }
        ExpandRecords(now);
        lost += CompareSnapshots(known, now, runs);
        // What was seen stays the floor: a value that went back is reported once.
        for (auto& [key, value] : now) known[key] = value;
    }
    std::printf("kills %d, corruptions %d, values lost %d (runs %d, %d ended by themselves, %zu values followed; "
                "data folder %s)\n",
                kills, corruptions, lost, runs, completed, known.size(), o.dataDir.c_str());
    if (corruptions == 0 && lost == 0) std::filesystem::remove_all(o.dataDir);
    return corruptions == 0 && lost == 0 && kills >= o.kills ? 0 : 1;
}

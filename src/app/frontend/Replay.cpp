/*
 * Turns a recorded run into text and back, and tells whether a recording fits the present build
 * and content. ReplayRecorder appends frame times and input events to a Replay it only refers to,
 * and BeginFrame sets the frame number that its input callbacks stamp on what they append. Save
 * writes the text made by Write. Load hands a file's text to Parse, which accepts only what keeps
 * frame order and ends in a 'frames' line. The hash functions fingerprint the program, content and
 * saves, and Mismatch compares the first two with what the replay holds. ReplayClock derives the
 * wall clock from run time.
 */
#include "app/frontend/Replay.hpp"

#include "app/frontend/InputScript.hpp"

#include "host/core/PrintableText.hpp"
#include "host/core/Time.hpp"
#include "host/platform/AtomicFile.hpp"
#include "host/platform/FileReader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace app {

namespace {

// FNV-1a, 64 bits: a fingerprint, not a defence against a crafted file.
struct Fnv {
    // The running hash. It carries over from one Add to the next, so several names and files can
    // be chained into one fingerprint, and their order changes the result.
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            // XOR before multiply is what makes this FNV-1a and not FNV-1. The unsigned product
            // wraps modulo 2^64, as the algorithm expects.
            h ^= c;
            h *= 0x100000001b3ull;
        }
    }
    // Padded with zeros to 16 digits, so 0xab gives "00000000000000ab": one word of fixed width,
    // as the replay's lines need.
    std::string Hex() const { return fmt::format("{:016x}", h); }
};

// Adds a file's bytes to the caller's hash without resetting it. Returns false, with the hash
// untouched, when the file does not open.
bool HashFile(const std::filesystem::path& file, Fnv& fnv) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char buffer[1 << 16];
    while (in) {
        // The last read usually comes up short and ends the loop, so gcount and not the buffer
        // size tells how much to hash. A file of 100,000 bytes is added as 65,536 and then 34,464.
        in.read(buffer, sizeof buffer);
        fnv.Add(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
    }
    return true;
}

// Accepts a number only if it uses up the whole word: "12x", an empty word or a value too large
// for T is refused. A minus sign is refused too when T is unsigned, as for the seed.
template <class T>
bool ParseWhole(std::string_view word, T& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// Hex floats round-trip exactly; strtof reads them in the "C" locale the program runs in.
bool ParseFloat(std::string_view word, float& out) {
    // strtof needs a terminating NUL, which a view into the middle of the text does not have,
    // hence the copy.
    const std::string text(word);
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // strtof also reads "inf" and "nan", and gives infinity on overflow; the isfinite test turns
    // these away, so the range checks in Parse never meet a NaN. On failure out keeps its value.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string HexFloat(float value) { return fmt::format("{:a}", value); }

// Key and axis names are one word in the file: a byte that is not a printable character other
// than a space, or a '%', is written %XX ("Left Shift" -> "Left%20Shift").
std::string EncodeName(std::string_view name) {
    std::string out;
    // Reading each byte as unsigned keeps those from 0x80 up positive, so they print as two hex
    // digits. A two-byte UTF-8 letter such as C3 A9 becomes "%C3%A9".
    for (unsigned char c : name) {
        if (c > ' ' && c < 0x7f && c != '%')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Undoes EncodeName. Returns false on a broken escape, an empty result, or a name longer than the
// input module's limit, which is counted in decoded bytes; out may then hold part of a name.
bool DecodeName(std::string_view word, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must lie inside the word. In "A%20" the '%' is at 1 and 1 + 2 is below the
        // size of 4; in "A%2" it is not below 3, so the word is refused.
        if (i + 2 >= word.size()) return false;
        auto [end, ec] = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
        // No NUL: the input module's names end at one.
        if (ec != std::errc() || end != word.data() + i + 3 || value == 0) return false;
        out += static_cast<char>(value);
        // Skips the two digits; the loop's own step then passes the '%'.
        i += 2;
    }
    return !out.empty() && out.size() <= host::Input::kKeyNameCapacity;
}

// These words must stay the ones Parse matches. Any phase other than Down and Up is written as
// "move".
const char* PhaseName(host::PointerPhase phase) {
    return phase == host::PointerPhase::Down ? "down" : phase == host::PointerPhase::Up ? "up" : "move";
}

}  // namespace

// Builds the text that Parse reads back. Frame times and events are two separate lists here but
// share one ascending sequence in the file, so they are merged by frame.
std::string Replay::Write() const {
    std::string out = fmt::format("skyrush replay {}\n", kVersion);
    // These values go out bare, without the escaping that key names get, so each must be a single
    // non-empty word for Parse to accept its line.
    out += fmt::format("build {}\nseed {}\nsize {} {}\nclock {} {}\ndata {}\n", build, seed, width, height, clockTicks,
                       clockOffset, data);
    for (const auto& [name, hash] : files) out += fmt::format("file {} {}\n", name, hash);
    std::size_t nextTime = 0;
    // Writes the frame times not yet written whose frame is at most the given one. nextTime only
    // moves forward, so each is written once. With times at frames 0 and 12 and events at 5 and
    // 12, the order is dt 0, event 5, dt 12, event 12.
    auto timesUpTo = [&](int frame) {
        while (nextTime < frameTimes.size() && frameTimes[nextTime].frame <= frame) {
            out += fmt::format("dt {} {}\n", frameTimes[nextTime].frame, HexFloat(frameTimes[nextTime].seconds));
            ++nextTime;
        }
    };
    for (const Event& e : events) {
        // Must come before the event's own line: Parse refuses a 'dt' whose frame is lower than
        // that of a line already read.
        timesUpTo(e.frame);
        switch (e.kind) {
            case Kind::Pointer:
                out += fmt::format("{} {} {} {} {}\n", e.frame, PhaseName(e.phase), e.pointer, HexFloat(e.position.x),
                                   HexFloat(e.position.y));
                break;
            case Kind::Key: out += fmt::format("{} key {} {}\n", e.frame, EncodeName(e.key), e.down ? 1 : 0); break;
            case Kind::Axis:
                out += fmt::format("{} axis {} {}\n", e.frame, EncodeName(e.key), HexFloat(e.value));
                break;
            case Kind::GamepadRemoved: out += fmt::format("{} padremove\n", e.frame); break;
            case Kind::Pause: out += fmt::format("{} pause {}\n", e.frame, e.down ? 1 : 0); break;
        }
    }
    // Frame times that changed after the last event are still pending here and must go out before
    // the closing line, since Parse allows nothing after it.
    timesUpTo(frames);
    out += fmt::format("frames {}\n", frames);
    return out;
}

// Reads line by line and stops at the first bad one. out is reset at the start, so after a failure
// it holds what was read up to that point and should not be played.
bool Replay::Parse(std::string_view text, std::string_view name, Replay& out, std::string& error) {
    out = Replay();
    out.build.clear();
    int lineNumber = 0;
    bool versionSeen = false, framesSeen = false;
    // The highest frame seen so far, shared by 'dt' and event lines. Starting at 0, it also keeps
    // negative frames out.
    int lastFrame = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without a newline still counts. pos then becomes one past the size, which
        // ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines are skipped, so the number in an error message matches the
        // line in the file.
        ++lineNumber;
        std::vector<std::string_view> w = SplitWords(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = fmt::format("{}:{}: {}", name, lineNumber, what);
            return false;
        };
        // The first line that is not blank must be the header. The version is checked before
        // anything else is read, so a file of another version gets a message about its version and
        // not about some line it does differently.
        if (!versionSeen) {
            int version = 0;
            if (w.size() != 3 || w[0] != "skyrush" || w[1] != "replay" || !ParseWhole(w[2], version))
                return fail("not a replay file (the first line is 'skyrush replay VERSION')");
            if (version != kVersion)
                return fail(fmt::format("replay version {} cannot be played by this build (it plays version {})",
                                        version, kVersion));
            versionSeen = true;
            continue;
        }
        if (framesSeen) return fail("nothing may follow the 'frames' line");
        const std::string_view word = w[0];
        // Settings may stand anywhere between the header and 'frames', and a repeated one replaces
        // the earlier value. A setting with the wrong number of words matches none of these
        // branches, falls through to the event branch and is reported there, since its first word
        // is not a frame number.
        if (word == "build" && w.size() == 2) {
            out.build = std::string(w[1]);
        } else if (word == "seed" && w.size() == 2) {
            if (!ParseWhole(w[1], out.seed)) return fail("the seed is not a whole number");
        } else if (word == "size" && w.size() == 3) {
            if (!ParseWhole(w[1], out.width) || !ParseWhole(w[2], out.height) || out.width < 16 || out.height < 16 ||
                out.width > 8192 || out.height > 8192)
                return fail("the size is not two whole numbers from 16 to 8192");
        } else if (word == "clock" && w.size() == 3) {
            if (!ParseWhole(w[1], out.clockTicks) || !ParseWhole(w[2], out.clockOffset))
                return fail("the clock is not two whole numbers of ticks");
        } else if (word == "data" && w.size() == 2) {
            out.data = std::string(w[1]);
        } else if (word == "file" && w.size() == 3) {
            out.files[std::string(w[1])] = std::string(w[2]);
        } else if (word == "dt" && w.size() == 3) {
            FrameTime t;
            // An equal frame is accepted, so a 'dt' may follow an event of the same frame. Keeping
            // frameTimes sorted is what lets FrameTimeAt use a binary search.
            if (!ParseWhole(w[1], t.frame) || t.frame < lastFrame || !ParseFloat(w[2], t.seconds) || t.seconds < 0 ||
                t.seconds > 1)
                return fail("'dt' takes a frame (in order) and a frame time from 0 to 1 s");
            lastFrame = t.frame;
            out.frameTimes.push_back(t);
        } else if (word == "frames" && w.size() == 2) {
            // Refuses a count below the last frame mentioned, and so a negative one. A count equal
            // to that frame passes.
            if (!ParseWhole(w[1], out.frames) || out.frames < lastFrame) return fail("the frame count is wrong");
            framesSeen = true;
        } else {
            Event e;
            // The first word must be a frame number no lower than the last one. Events of the same
            // frame keep their order in the file, which is the order they were applied in.
            if (!ParseWhole(word, e.frame) || e.frame < lastFrame || w.size() < 2)
                return fail(fmt::format("'{}' is not a setting nor a frame in order followed by an event",
                                        host::PrintableText(word)));
            lastFrame = e.frame;
            const std::string_view action = w[1];
            if ((action == "down" || action == "move" || action == "up") && w.size() == 5) {
                e.kind = Kind::Pointer;
                e.phase = action == "down" ? host::PointerPhase::Down
                          : action == "up" ? host::PointerPhase::Up
                                           : host::PointerPhase::Move;
                // The id is held to the input module's pointer count here, before the event can
                // reach that module.
                if (!ParseWhole(w[2], e.pointer) || e.pointer < 0 || e.pointer >= host::Input::kMaxPointers ||
                    !ParseFloat(w[3], e.position.x) || !ParseFloat(w[4], e.position.y))
                    return fail("a pointer event takes a pointer id from 0 to 9 and two finite numbers");
            } else if (action == "key" && w.size() == 4) {
                e.kind = Kind::Key;
                if (!DecodeName(w[2], e.key) || (w[3] != "0" && w[3] != "1"))
                    return fail(fmt::format("a key event takes a key name of at most {} bytes and 1 (down) or 0 (up)",
                                            host::Input::kKeyNameCapacity));
                e.down = w[3] == "1";
            } else if (action == "axis" && w.size() == 4) {
                e.kind = Kind::Axis;
                // The range matches what SdlInput::Handle sends: its axis values are clamped to -1
                // to 1.
                if (!DecodeName(w[2], e.key) || !ParseFloat(w[3], e.value) || e.value < -1 || e.value > 1)
                    return fail(fmt::format("an axis event takes an axis name of at most {} bytes and a value from -1 "
                                            "to 1",
                                            host::Input::kKeyNameCapacity));
            } else if (action == "padremove" && w.size() == 2) {
                e.kind = Kind::GamepadRemoved;
            } else if (action == "pause" && w.size() == 3 && (w[2] == "0" || w[2] == "1")) {
                e.kind = Kind::Pause;
                e.down = w[2] == "1";
            } else {
                return fail(fmt::format("unknown event '{}' (down, move, up, key, axis, padremove, pause)", host::PrintableText(action)));
            }
            out.events.push_back(std::move(e));
        }
    }
    if (!versionSeen) {
        error = fmt::format("{}: empty, not a replay file", name);
        return false;
    }
    // Write puts 'frames' last, so a file without it lost its end, and playing it would stop the
    // run early without a word.
    if (!framesSeen) {
        error = fmt::format("{}: cut short (no 'frames' line at the end)", name);
        return false;
    }
    // The build has no default after the reset, and Mismatch could not judge the replay without
    // it.
    if (out.build.empty()) {
        error = fmt::format("{}: names no build", name);
        return false;
    }
    return true;
}

// Reads at most kSizeLimit, 64 MiB, and passes the path on as the name that Parse puts before the
// line number in its errors.
bool Replay::Load(const std::string& path, Replay& out, std::string& error) {
    std::string text;
    if (!host::FileReader::Read(path, text, error, kSizeLimit)) {
        error = "replay file " + error;
        return false;
    }
    return Parse(text, path, out, error);
}

// The whole text is built in memory before the file is touched.
bool Replay::Save(const std::string& path, std::string& error) const {
    return host::AtomicFile::Write(path, Write(), error);
}

float Replay::FrameTimeAt(int frame) const {
    // Finds the first entry that starts after the frame; the one before it is in force. With
    // entries at 0 and 10, frame 9 takes the first and frame 10 the second. If two entries share a
    // frame, the later one counts. Before the first entry, or with none, a frame lasts 1/60 s.
    auto after = std::upper_bound(frameTimes.begin(), frameTimes.end(), frame,
                                  [](int f, const FrameTime& t) { return f < t.frame; });
    return after == frameTimes.begin() ? 1.0f / 60.0f : std::prev(after)->seconds;
}

std::string Replay::Mismatch(const std::string& currentBuild,
                             const std::map<std::string, std::string>& currentFiles) const {
    // Another build settles the matter alone, so the files are not compared then.
    if (build != currentBuild)
        return fmt::format("it was recorded with another build of the game (build {}, this one is {})",
                           host::PrintableText(build), currentBuild);
    std::vector<std::string> differ, missing, added;
    // This pass finds changed and missing files; the one over currentFiles below finds those the
    // recording did not know.
    for (const auto& [name, hash] : files) {
        auto found = currentFiles.find(name);
        if (found == currentFiles.end())
            missing.push_back(name);
        else if (found->second != hash)
            differ.push_back(name);
    }
    for (const auto& [name, hash] : currentFiles)
        if (!files.count(name)) added.push_back(name);
    if (differ.empty() && missing.empty() && added.empty()) return {};
    std::string what = "it was recorded with other content:";
    auto list = [&](const char* label, const std::vector<std::string>& names) {
        if (names.empty()) return;
        what += fmt::format(" {} {};", label, host::PrintableText(fmt::format("{}", fmt::join(names, ", ")), 2048));
    };
    list("changed", differ);
    list("missing", missing);
    list("new", added);
    // Each list ends in ';' and at least one was added, since the all-empty case returned above.
    // So " changed a, b; new c;" loses only its last mark.
    what.pop_back();
    return what;
}

// Files that cannot be opened are left out, and a folder that does not exist gives an empty map.
std::map<std::string, std::string> Replay::HashFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> hashes;
    std::error_code ec;
    // The error_code forms keep a failing walk from throwing. On an error the walk ends, and the
    // hashes gathered so far are returned.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        Fnv fnv;
        if (!HashFile(it->path(), fnv)) continue;
        std::string name = it->path().lexically_relative(folder).generic_string();
        // A name with a space would not survive the file's words.
        std::replace(name.begin(), name.end(), ' ', '?');
        hashes[name] = fnv.Hex();
    }
    return hashes;
}

std::string Replay::HashDataFolder(const std::filesystem::path& folder) {
    // The saves a run starts from; the lock, images, screenshots and logs do not change play.
    // (The cloud folder's name is the platform's kCloudFolder; a cloud folder chosen elsewhere
    // is not looked at.)
    static constexpr const char* kSaves[] = {"store.db", "store.db-wal", "preferences.json"};
    Fnv fnv;
    bool any = false;
    for (const char* name : kSaves) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(folder / name, ec)) continue;
        // The name goes in with the contents, so the same bytes under another save's name give
        // another hash.
        fnv.Add(name);
        // HashFile stands on the left so that it runs for each save; with the operands swapped,
        // the files after the first would be skipped.
        any = HashFile(folder / name, fnv) || any;
    }
    // Saved games kept in the data folder's cloud folder are merged into the progress too.
    for (const auto& [name, hash] : HashFiles(folder / "cloud")) {
        // HashFiles returns a map, sorted by name, so the result does not depend on the order in
        // which the system lists the folder.
        fnv.Add("cloud/" + name);
        fnv.Add(hash);
        any = true;
    }
    return any ? fnv.Hex() : "fresh";
}

std::string Replay::BuildHash() {
    Fnv fnv;
    // On Linux this path leads to the executable of the running process. Where it cannot be
    // opened, the build is called "unknown".
    if (!HashFile("/proc/self/exe", fnv)) return "unknown";
    return fnv.Hex();
}

// Must be called before the frame's input arrives, since the input callbacks below take their
// frame number from frame_.
void ReplayRecorder::BeginFrame(int frame, float seconds) {
    frame_ = frame;
    // Stores a time only when it differs from the last one stored: 600 frames of equal length
    // leave a single entry. The comparison is exact because a replay has to repeat the very same
    // value.
    if (replay_.frameTimes.empty() || replay_.frameTimes.back().seconds != seconds)
        replay_.frameTimes.push_back({frame, seconds});
}

// Takes its own frame number because it is heard before the step it belongs to, when frame_ may
// still hold the frame before. The event thus lands ahead of that frame's input.
void ReplayRecorder::Pause(int frame, bool paused) {
    Replay::Event e;
    e.frame = frame;
    e.kind = Replay::Kind::Pause;
    e.down = paused;
    replay_.events.push_back(std::move(e));
}

// Appending in call order keeps events sorted by frame, as Write and Parse need, provided that
// frames are begun in ascending order.
void ReplayRecorder::Pointer(int id, host::PointerPhase phase, glm::vec2 position) {
    Replay::Event e;
    e.frame = frame_;
    e.kind = Replay::Kind::Pointer;
    e.pointer = id;
    e.phase = phase;
    e.position = position;
    replay_.events.push_back(std::move(e));
}

void ReplayRecorder::Key(std::string_view name, bool down) {
    Replay::Event e;
    e.frame = frame_;
    e.kind = Replay::Kind::Key;
    // The name is copied because the event outlives the view passed in.
    e.key = std::string(name);
    e.down = down;
    replay_.events.push_back(std::move(e));
}

void ReplayRecorder::Axis(std::string_view name, float value) {
    Replay::Event e;
    e.frame = frame_;
    e.kind = Replay::Kind::Axis;
    // An axis keeps its name in the same field as a key; the kind tells them apart.
    e.key = std::string(name);
    e.value = value;
    replay_.events.push_back(std::move(e));
}

void ReplayRecorder::GamepadRemoved() {
    Replay::Event e;
    e.frame = frame_;
    e.kind = Replay::Kind::GamepadRemoved;
    replay_.events.push_back(std::move(e));
}

std::int64_t ReplayClock::UtcNowTicks() const {
    // One second is 10,000,000 ticks, so 1.5 s into the run gives start_ + 15,000,000. Rounding
    // keeps a product just below a whole tick from losing that tick.
    return start_ + static_cast<std::int64_t>(std::llround(static_cast<double>(time_.unscaledTime()) * 1e7));
}

}  // namespace app

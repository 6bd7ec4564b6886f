/*
 * Turns a text of timed input lines into a list of events sorted by frame, then hands them to an
 * input target frame by frame. Loading reads the file within a size limit and passes its text to
 * the parser, which splits each line into words, checks them and stores one or two events per
 * line. Parsing is all or nothing: the first bad line empties the list and reports its number.
 * Playback keeps a cursor into the sorted list that moves only forward, so frames must be played
 * in ascending order; parsing again resets it.
 */
#include "app/frontend/InputScript.hpp"

#include "host/core/PrintableText.hpp"
#include "host/platform/FileReader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

// The words are views into the caller's text, so they are valid only as long as that text is. A
// blank line gives an empty list, and treating '\r' as a space lets files with Windows line
// endings parse the same way.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing spaces leave start at the end of the line, and this test keeps them from adding
        // an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

namespace {

// The whole word must be the number: "12x" stops at the x and is refused, as is a value too large
// for an int. In the "12x" case out has already been written, so use it only after a true result.
bool ParseInt(std::string_view word, int& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// A finite number: "nan" and "inf" are not positions.
bool ParseFloat(std::string_view word, float& out) {
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
#else
    // A library without from_chars for floats (the web build's): strtof in the "C" locale,
    // held to the same words from_chars takes (no sign '+', no spaces, no hex).
    if (word.empty() || word.front() == '+' || word.find_first_of(" \t\n\r\f\vxX") != std::string_view::npos)
        return false;
    // strtof needs a terminating zero, which a view into the middle of a line doesn't have.
    const std::string text(word);
    char* end = nullptr;
    // strtof sets errno on a range error but doesn't clear it on success, so an old ERANGE would
    // make a good number fail.
    errno = 0;
    float value = std::strtof(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
#endif
}

// Key names are plain words: letters, digits and punctuation.
bool PlainWord(std::string_view word) {
    // Bytes above 0x7F are refused whether char is signed or not: as negative values they fail the
    // first test, otherwise the second.
    for (char c : word)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

std::string Shown(std::string_view word) { return host::PrintableText(word); }

}  // namespace

bool InputScript::Parse(std::string_view text, std::string_view name, InputScript& out, std::string& error) {
    out.events_.clear();
    out.next_ = 0;
    int lineNumber = 0;
    std::size_t pos = 0;
    // With <= the loop also ends cleanly on the last line: without a newline there, end is the
    // text's size and pos becomes one more than it.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // A comment may follow an event on its line. The cut comes before the split, so '#' can't
        // be part of a key name.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) continue;

        // Clears the events gathered from earlier lines too, so a failed parse never leaves half a
        // script to play.
        auto fail = [&](const std::string& what) {
            error = fmt::format("{}:{}: {}", name, lineNumber, what);
            out.events_.clear();
            return false;
        };

        Event e;
        e.line = lineNumber;
        if (!ParseInt(words[0], e.frame) || e.frame < 0 || e.frame > kMaxFrame)
            return fail(fmt::format("the frame '{}' is not a whole number from 0 to {}", Shown(words[0]), kMaxFrame));
        if (words.size() < 2) return fail("an action is missing after the frame (down, move, up, key, keydown, keyup, hold, pad, paddown, padup, axis, padremove)");
        std::string_view action = words[1];

        if (action == "down" || action == "move" || action == "up") {
            e.kind = Kind::Pointer;
            e.action = action == "down" ? PointerAction::Down
                       : action == "move" ? PointerAction::Move
                                          : PointerAction::Up;
            if (words.size() != 5)
                return fail(fmt::format("'{}' takes a pointer id and x y in pixels, as in '{} {} 0 270 480'", action,
                                        e.frame, action));
            if (!ParseInt(words[2], e.pointer) || e.pointer < 0 || e.pointer >= kMaxPointers)
                return fail(fmt::format("the pointer id '{}' is not a whole number from 0 to {}", Shown(words[2]),
                                        kMaxPointers - 1));
            if (!ParseFloat(words[3], e.position.x))
                return fail(fmt::format("x '{}' is not a finite number", Shown(words[3])));
            if (!ParseFloat(words[4], e.position.y))
                return fail(fmt::format("y '{}' is not a finite number", Shown(words[4])));
            out.events_.push_back(e);
        } else if (action == "key" || action == "keydown" || action == "keyup" || action == "pad" ||
                   action == "paddown" || action == "padup") {
            const bool pad = action.substr(0, 3) == "pad";
            const std::string_view prefix = pad ? host::Input::kGamepadPrefix : std::string_view();
            if (words.size() != 3)
                return fail(fmt::format("'{}' takes one {} name, as in '{} {} {}'", action, pad ? "button" : "key",
                                        e.frame, action, pad ? "A" : "Escape"));
            // The limit applies to the stored name, prefix included, so a button's own name has
            // less room than a key's.
            if (!PlainWord(words[2]) || words[2].size() + prefix.size() > kMaxKeyName)
                return fail(fmt::format("the {} name '{}' is not a word of at most {} letters, digits or punctuation",
                                        pad ? "button" : "key", Shown(words[2]), kMaxKeyName - prefix.size()));
            e.kind = Kind::Key;
            e.key = std::string(prefix) + std::string(words[2]);
            e.down = action != "keyup" && action != "padup";
            out.events_.push_back(e);
            // The short forms store their own release one frame later, while keydown and paddown
            // leave it to a later line.
            if (action == "key" || action == "pad") {
                Event release = e;
                release.frame = e.frame + 1;
                release.down = false;
                out.events_.push_back(release);
            }
        } else if (action == "hold") {
            int frames = 0;
            // Comparing with the frames left, rather than adding first, avoids overflow: from
            // frame 9,999,990 a hold may last at most 10.
            if (words.size() != 4 || !ParseInt(words[3], frames) || frames < 1 || frames > kMaxFrame - e.frame)
                return fail(fmt::format("'hold' takes a key name and a number of frames of 1 or more, ending by "
                                        "frame {}, as in '{} hold Right 30'",
                                        kMaxFrame, e.frame));
            if (!PlainWord(words[2]) || words[2].size() > kMaxKeyName)
                return fail(fmt::format("the key name '{}' is not a word of at most {} letters, digits or punctuation",
                                        Shown(words[2]), kMaxKeyName));
            e.kind = Kind::Key;
            e.key = std::string(words[2]);
            e.down = true;
            out.events_.push_back(e);
            Event release = e;
            release.frame = e.frame + frames;
            release.down = false;
            out.events_.push_back(release);
        } else if (action == "axis") {
            float value = 0;
            // ParseFloat has already refused NaN, which would pass both range comparisons.
            if (words.size() != 4 || !ParseFloat(words[3], value) || value < -1 || value > 1)
                return fail(fmt::format("'axis' takes an axis name and a value from -1 to 1, as in '{} axis LeftX -1'",
                                        e.frame));
            if (!PlainWord(words[2]) || words[2].size() + host::Input::kGamepadPrefix.size() > kMaxKeyName)
                return fail(fmt::format("the axis name '{}' is not a word of at most {} letters, digits or punctuation",
                                        Shown(words[2]), kMaxKeyName - host::Input::kGamepadPrefix.size()));
            e.kind = Kind::Axis;
            e.key = std::string(host::Input::kGamepadPrefix) + std::string(words[2]);
            e.value = value;
            out.events_.push_back(e);
        } else if (action == "padremove") {
            if (words.size() != 2) return fail("'padremove' takes nothing after it");
            e.kind = Kind::GamepadRemoved;
            out.events_.push_back(e);
        } else {
            return fail(fmt::format("unknown action '{}' (down, move, up, key, keydown, keyup, hold, pad, paddown, padup, axis, padremove)", Shown(action)));
        }
    }
    // Releases are stored right after their press, so the list can be out of order: "50 hold Right
    // 30" then "60 pad A" gives 50, 80, 60, 61, sorted to 50, 60, 61, 80. The sort must be stable
    // to keep events of one frame in the order they were stored.
    std::stable_sort(out.events_.begin(), out.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

// When the file can't be read, out keeps its previous events, whereas a parse error empties it.
bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    std::string text;
    if (!host::FileReader::Read(path, text, error, kSizeLimit)) {
        error = "input file " + error;
        return false;
    }
    return Parse(text, path, out, error);
}

// Events of frames that were skipped over are passed and dropped, not sent late. On a screen 960
// high, a scripted y of 100 is sent as 860.
void InputScript::Play(int frame, float screenHeight, InputTarget& target) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        if (e.frame < frame) continue;  // a frame that was never played
        switch (e.kind) {
            case Kind::Key: target.Key(e.key, e.down); break;
            case Kind::Axis: target.Axis(e.key, e.value); break;
            case Kind::GamepadRemoved: target.GamepadRemoved(); break;
            case Kind::Pointer: target.Pointer(e.pointer, e.action, {e.position.x, screenHeight - e.position.y}); break;
        }
    }
}

}  // namespace app

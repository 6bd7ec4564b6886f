/*
 * Turns JSON into one fixed text layout, rewrites files to match it and checks text against it.
 * Format produces the text through the recursive Write, and both FormatDirectory and Check decide
 * by comparing that result with the text they were given, byte for byte. FormatDirectory handles
 * each file on its own, so one bad file adds an error and the rest are still formatted.
 */
#include "host/data/ContentFormat.hpp"

#include "host/data/Content.hpp"
#include "host/platform/FileReader.hpp"
#include "host/platform/Json.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace host {

namespace {

constexpr std::size_t kShortArray = 4;

// [1, 2, 3] qualifies; five numbers, or a list holding a string, do not and get one element a
// line. An empty array is refused here because all_of is true for no elements.
bool IsShortNumberArray(const ContentFormat::Json& value) {
    return value.is_array() && !value.empty() && value.size() <= kShortArray &&
           std::all_of(value.begin(), value.end(), [](const ContentFormat::Json& v) { return v.is_number(); });
}

// Appends value to out without indenting its first line, since the caller has already written the
// indent or the key. At depth 1 members are indented by four spaces and the closing bracket by
// two. {"a": [1, 2]} comes out as "{", then "a": [1, 2] indented by two spaces, then "}".
void Write(const ContentFormat::Json& value, int depth, std::string& out) {
    const std::string inner(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string outer(static_cast<std::size_t>(depth) * 2, ' ');
    if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            // Dumping the key as a JSON string adds the quotes and escapes any special characters
            // in it.
            out += ContentFormat::Json(key).dump();
            out += ": ";
            Write(member, depth + 1, out);
        }
        out += "\n" + outer + "}";
    } else if (value.is_array()) {
        if (value.empty()) {
            out += "[]";
        } else if (IsShortNumberArray(value)) {
            out += "[";
            for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
            out += "]";
        } else {
            out += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i) out += ",\n";
                out += inner;
                Write(value[i], depth + 1, out);
            }
            out += "\n" + outer + "]";
        }
    } else {
        out += value.dump();
    }
}

// Drops the reader's message, as FormatDirectory reports its own. The size limit is the one
// Content uses when loading.
bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::string error;
    return FileReader::Read(file, text, error, Content::kFileSizeLimit);
}

}  // namespace

std::string ContentFormat::Format(const Json& value) {
    std::string out;
    Write(value, 0, out);
    out += "\n";
    return out;
}

// A folder that cannot be opened gives an empty list, and an error during the walk ends it with
// the files found so far. Sorting removes the dependence on directory order, which Content relies
// on when two files define the same template.
std::vector<std::filesystem::path> ContentFormat::JsonFiles(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(directory, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

bool ContentFormat::FormatDirectory(const std::filesystem::path& directory, std::vector<std::string>& changed,
                                    std::vector<std::string>& errors) {
    // errors may already hold messages from the caller, so success is judged by whether the list
    // grew.
    const std::size_t before = errors.size();
    if (!std::filesystem::is_directory(directory)) {
        errors.push_back(fmt::format("{}: not a folder", directory.generic_string()));
        return false;
    }
    for (const auto& path : JsonFiles(directory)) {
        std::string text;
        if (!ReadText(path, text)) {
            errors.push_back(fmt::format("{}: cannot be read", path.generic_string()));
            continue;
        }
        Json doc;
        std::string error;
        if (!host::Json::Parse(text, doc, error)) {
            errors.push_back(fmt::format("{}: invalid JSON: {}", path.generic_string(), error));
            continue;
        }
        std::string formatted = Format(doc);
        // A file already in the layout is never written.
        if (formatted == text) continue;
        // Written next to the file and moved over it, so an interrupted run never leaves half a file.
        std::filesystem::path scratch = path;
        // Appends to the whole name: "game.json" becomes "game.json.formatting". That extension is
        // not ".json", so JsonFiles passes over a leftover scratch file.
        scratch += ".formatting";
        {
            // Binary mode keeps "\n" from becoming "\r\n" on Windows, which would make the file
            // differ from Format's text again. The enclosing block closes the stream before the
            // rename.
            std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
            out << formatted;
            // The flush brings out write errors held back by buffering, and it also fails when the
            // file could not be opened.
            if (!out.flush()) {
                errors.push_back(fmt::format("{}: cannot be written", path.generic_string()));
                continue;
            }
        }
        std::error_code ec;
        std::filesystem::rename(scratch, path, ec);
        if (ec) {
            std::filesystem::remove(scratch, ec);
            errors.push_back(fmt::format("{}: cannot be written", path.generic_string()));
            continue;
        }
        changed.push_back(path.generic_string());
    }
    return errors.size() == before;
}

// Rewritten files and the total go to stdout, problems to stderr. The count covers files actually
// changed, so a folder already in the layout prints 0 and returns 0.
int ContentFormat::RunCommand(const std::filesystem::path& directory) {
    std::vector<std::string> changed, errors;
    bool ok = FormatDirectory(directory, changed, errors);
    for (const std::string& file : changed) std::printf("formatted %s\n", file.c_str());
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::printf("%s: %zu file(s) formatted\n", directory.generic_string().c_str(), changed.size());
    return ok ? 0 : 1;
}

// The two checks are independent: Format does not break long strings, so text in the right layout
// can still have a line that is too long.
void ContentFormat::Check(const std::string& text, const std::string& displayName, std::vector<std::string>& errors) {
    Json doc;
    std::string error;
    if (!host::Json::Parse(text, doc, error)) return;  // reported by the check that builds the file
    if (Format(doc) != text)
        errors.push_back(fmt::format("{}: not in canonical layout; run skyrush --format-content", displayName));
    // start moves past each newline, so the final "\n" does not open an extra empty line, while a
    // last line without one is still measured. A line of 120 characters passes and one of 121 is
    // reported.
    std::size_t line = 1, start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Characters, not bytes: a UTF-8 continuation byte does not count.
        std::size_t length = static_cast<std::size_t>(std::count_if(
            text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(end),
            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        if (length > MaxLineLength)
            errors.push_back(fmt::format("{}: line {}: {} characters long, more than {}", displayName, line, length,
                                         MaxLineLength));
        start = end + 1;
        ++line;
    }
}

}  // namespace host

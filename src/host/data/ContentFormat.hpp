#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace host {

// The one layout of every JSON file under content/, so that a change shows as a small diff:
// objects and arrays put one member a line, indented by two spaces; an array of up to four
// numbers (a vector, a colour, a pair) stays on one line; member order is kept as written.
// No line of content may be longer than MaxLineLength characters.
class ContentFormat {
public:
    using Json = nlohmann::ordered_json;
    static constexpr std::size_t MaxLineLength = 120;

    // The canonical text of a value, ending in a newline.
    static std::string Format(const Json& value);

    // Rewrites every .json file under directory (and its sub-folders) that is not in the
    // canonical layout. Appends the path of each rewritten file to changed and every file that
    // cannot be read, parsed or written to errors. True when there was no error.
    static bool FormatDirectory(const std::filesystem::path& directory, std::vector<std::string>& changed,
                                std::vector<std::string>& errors);

    // skyrush --format-content: formats the folder, prints each rewritten file and each
    // problem, one a line. The exit status: 0 when every file could be formatted.
    static int RunCommand(const std::filesystem::path& directory);

    // Checks one file's text: not in the canonical layout, or lines that are too long. Each
    // problem is appended to errors, prefixed by displayName. Text that is not JSON is left to
    // the readers of the file to report.
    static void Check(const std::string& text, const std::string& displayName, std::vector<std::string>& errors);

    // Every .json file under directory, sorted.
    static std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& directory);
};

}  // namespace host

#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace game {

// A content check of the validator: every interface label whose text holds a letter shows a
// term of the term tables (it carries a Localize), and every such term is in the tables, so
// no player sees a text that does not follow the language. Labels that code fills start
// empty or with digits only.
class LabelTermCheck {
public:
    // Checks the scenes and templates of a content folder; appends one line per problem,
    // naming the file and the JSON pointer of the text. True when there was none.
    static bool Run(const std::filesystem::path& directory, std::vector<std::string>& errors);
};

}  // namespace game

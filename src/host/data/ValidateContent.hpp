#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace host {

// Checks a content folder: every template and every scene file (content/scenes/*.json) is
// built, dormant, into a scratch engine with the component types linked into this program;
// nothing wakes. The build list must name at least one scene, and every term table of
// locale/ must read as the localisation reads it (see TermTable::Check). Every problem is
// appended to errors, one line each, naming the file and the JSON pointer; so is every JSON
// file that is not in the canonical layout of ContentFormat. True when there was none.
bool ValidateContent(const std::filesystem::path& directory, std::vector<std::string>& errors);

}  // namespace host

#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// What `skyrush --validate` checks and what the game needs to start: every scene, template
// and term table of a content folder (host::ValidateContent), the terms of its labels
// (game::LabelTermCheck), and the level list with every level it names, built the way the
// wave controller builds them. Problems are appended, one line each naming the file and the
// JSON path; true when there was none.
bool CheckContent(const std::filesystem::path& directory, std::vector<std::string>& errors);

}  // namespace app

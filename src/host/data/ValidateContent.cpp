#include "host/data/ValidateContent.hpp"

#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/data/ContentFormat.hpp"
#include "host/data/ObjectBuilder.hpp"
#include "host/platform/FileReader.hpp"
#include "host/platform/TermTable.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <unordered_set>

namespace host {

namespace {

// The game's templates build a few hundred objects together.
constexpr std::size_t kMaxTemplateObjects = 200000;

void ValidateScene(Content& content, Engine& engine, const std::filesystem::path& path,
                   std::vector<std::string>& errors) {
    Content::Json doc;
    if (!content.ReadJson(path, doc, errors)) return;
    std::string file = content.DisplayName(path);
    auto list = doc.is_object() ? doc.find("objects") : doc.end();
    if (list == doc.end() || !list->is_array()) {
        errors.push_back(fmt::format("{}: /: expected {{\"objects\": [...]}}", file));
        return;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "objects") errors.push_back(fmt::format("{}: /{}: unknown member", file, key));
    Scene& scene = engine.CreateScene(path.stem().string());
    ObjectBuilder builder(scene, content, errors);
    builder.BeginScene(file);
    for (std::size_t i = 0; i < list->size(); ++i) builder.BuildSceneRoot((*list)[i], "/objects/" + std::to_string(i));
    builder.FinishScene();
    engine.UnloadScene(scene);
}

// Every term table of locale/ (when there is one): read, encoded and laid out as the
// localisation expects.
void ValidateLocale(const Content& content, const std::filesystem::path& folder, std::vector<std::string>& errors) {
    std::vector<std::filesystem::path> tables;
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return;  // no translations: terms show as written
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".csv") tables.push_back(entry.path());
    if (ec) {
        errors.push_back(fmt::format("{}: cannot be read: {}", content.DisplayName(folder), ec.message()));
        return;
    }
    std::sort(tables.begin(), tables.end());
    std::map<std::string, std::string> seen;
    for (const auto& path : tables) {
        std::string text, error;
        if (!FileReader::Read(path, text, error, TermTable::kSizeLimit, content.DisplayName(path))) {
            errors.push_back(error);
            continue;
        }
        TermTable::Check(text, content.DisplayName(path), errors, seen);
    }
}

// Every JSON file of the folder in the one canonical layout, no line too long.
void CheckLayout(const Content& content, std::vector<std::string>& errors) {
    for (const auto& path : ContentFormat::JsonFiles(content.directory())) {
        // A file that cannot be read is reported by the check that builds it.
        std::string text, error;
        if (FileReader::Read(path, text, error, Content::kFileSizeLimit))
            ContentFormat::Check(text, content.DisplayName(path), errors);
    }
}

}  // namespace

bool ValidateContent(const std::filesystem::path& directory, std::vector<std::string>& errors) {
    std::vector<std::string> found;
    {
        Engine engine;
        engine.log().Capture();
        Content& content = engine.Get<Content>();
        content.SetDirectory(directory);
        if (!std::filesystem::is_directory(directory)) {
            errors.push_back(fmt::format("{}: not a content folder", directory.generic_string()));
            return false;
        }
        const auto& loadErrors = content.errors();
        found.insert(found.end(), loadErrors.begin(), loadErrors.end());

        Scene& scratch = engine.CreateScene("templates");
        for (const Content::Template& t : content.templates()) {
            // Templates made of templates can multiply: the check has a budget of its own.
            if (scratch.objectCount() > kMaxTemplateObjects) {
                found.push_back(fmt::format("{}: more than {} objects built while checking the templates; the "
                                            "templates from \"{}\" on were not checked",
                                            content.DisplayName(directory / "templates"), kMaxTemplateObjects, t.name));
                break;
            }
            ObjectBuilder builder(scratch, content, found);
            builder.LeaveScenePathsOpen();  // checked with the scenes that place the template
            builder.BuildTemplate(t, nullptr);
        }
        engine.UnloadScene(scratch);

        std::vector<std::filesystem::path> scenes;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(directory / "scenes", ec))
            if (entry.path().extension() == ".json" && entry.path().filename() != "build.json")
                scenes.push_back(entry.path());
        std::sort(scenes.begin(), scenes.end());
        for (const auto& path : scenes) ValidateScene(content, engine, path, found);
        ValidateLocale(content, directory / "locale", found);
        CheckLayout(content, found);
    }
    // A template used in several places reports its own problems once.
    std::size_t before = errors.size();
    std::unordered_set<std::string> seen;
    for (std::string& e : found)
        if (seen.insert(e).second) errors.push_back(std::move(e));
    return errors.size() == before;
}

}  // namespace host

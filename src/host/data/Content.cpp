/*
 * Reads a content folder the first time something asks for it and keeps the result for lookups.
 * SetDirectory only records the folder and drops cached data; the accessors and FindTemplate go
 * through EnsureLoaded, which loads the templates first and the build list second. Both loaders
 * carry on past bad entries, gather messages in a local list and hand it to Report, which logs
 * them and stores them for errors(). Spawn takes a cached description, has ObjectBuilder build it
 * and then wakes the copy.
 */
#include "host/data/Content.hpp"

#include "host/data/ContentFormat.hpp"
#include "host/data/JsonFieldReader.hpp"
#include "host/data/ObjectBuilder.hpp"
#include "host/platform/FileReader.hpp"
#include "host/platform/Json.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace host {

// Path separators fail the character test, so "../game" is refused at its first '/'. Dots are
// legal characters, which is why "." and ".." need a test of their own.
bool Content::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // isalnum is undefined for negative values, and a plain char can be negative for bytes above
    // 127, hence the cast to unsigned char.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// A variable that is set but empty counts as unset.
std::filesystem::path Content::DefaultDirectory() {
    if (const char* dir = std::getenv("SKYRUSH_CONTENT_DIR"); dir && *dir) return dir;
    return std::filesystem::path(SKYRUSH_SOURCE_DIR) / "content";
}

// Reads no file; that waits for the first access. catalog_ starts as a copy of the static table,
// so names registered after this point do not reach it.
Content::Content(Engine& engine)
    : engine_(&engine), directory_(DefaultDirectory()), catalog_(AssetCatalog::Static()) {}

// Pointers from FindTemplate lead into templates_, so they must not be used after this call. Only
// the "template" kind leaves the catalog, because it is the one kind this class fills from the
// folder.
void Content::SetDirectory(std::filesystem::path directory) {
    directory_ = std::move(directory);
    loaded_ = false;
    templates_.clear();
    templateIndex_.clear();
    buildList_.clear();
    catalog_.Remove("template");
    errors_.clear();
}

std::string Content::DisplayName(const std::filesystem::path& file) const {
    std::error_code ec;
    std::filesystem::path relative = std::filesystem::relative(file, directory_, ec);
    // A relative path that starts with ".." lies outside the content folder, so the file is shown
    // by its own path instead.
    if (ec || relative.empty() || *relative.begin() == "..") return file.generic_string();
    // A directory written with a trailing slash, such as "data/content/", has an empty filename;
    // its parent path then supplies "content".
    std::filesystem::path base = directory_.filename().empty() ? directory_.parent_path().filename()
                                                                 : directory_.filename();
    return (base / relative).generic_string();
}

bool Content::ReadJson(const std::filesystem::path& file, Json& out, std::vector<std::string>& errors) const {
    std::string text, error;
    if (!FileReader::Read(file, text, error, kFileSizeLimit, DisplayName(file))) {
        errors.push_back(error);
        return false;
    }
    // Inside Content the bare name Json means the nlohmann alias, so the parser needs the host::
    // prefix.
    if (!host::Json::Parse(text, out, error)) {
        errors.push_back(fmt::format("{}: invalid JSON: {}", DisplayName(file), error));
        return false;
    }
    return true;
}

void Content::EnsureLoaded() {
    if (loaded_) return;
    // Set before the loading, so a folder with errors is not read again on each access;
    // SetDirectory resets it.
    loaded_ = true;
    // Declared even if no template follows: a kind without an entry would accept any name.
    catalog_.Declare("template");
    LoadTemplates();
    LoadBuildList();
}

void Content::Report(std::vector<std::string>& errors) {
    for (const std::string& e : errors) engine_->log().Write(host::LogLevel::Error, e);
    errors_.insert(errors_.end(), errors.begin(), errors.end());
    errors.clear();
}

void Content::LoadTemplates() {
    std::vector<std::string> errors;
    // templates/ and its sub-folders (templates/screens/ holds one screen a file).
    for (const auto& path : ContentFormat::JsonFiles(directory_ / "templates")) {
        Json doc;
        if (!ReadJson(path, doc, errors)) continue;
        std::string file = DisplayName(path);
        auto list = doc.is_object() ? doc.find("templates") : doc.end();
        if (!doc.is_object() || list == doc.end() || !list->is_array()) {
            errors.push_back(fmt::format("{}: /: expected {{\"templates\": [...]}}", file));
            continue;
        }
        for (const auto& [key, value] : doc.items())
            if (key != "templates") errors.push_back(fmt::format("{}: /{}: unknown member", file, key));
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& t = (*list)[i];
            std::string pointer = "/templates/" + std::to_string(i);
            auto name = t.is_object() ? t.find("name") : t.end();
            if (name == t.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
                errors.push_back(fmt::format("{}: {}: a template needs a \"name\"", file, pointer));
                continue;
            }
            // The stored index is the position the push_back below fills, so nothing may be added
            // to templates_ in between. JsonFiles returns sorted paths, so of two equal names the
            // one in the earlier file is kept and the later one is reported.
            auto [known, added] = templateIndex_.try_emplace(name->get<std::string>(), templates_.size());
            if (!added) {
                errors.push_back(fmt::format("{}: {}/name: template \"{}\" is already defined in {}", file, pointer,
                                             name->get<std::string>(), templates_[known->second].file));
                continue;
            }
            templates_.push_back(Template{name->get<std::string>(), file, pointer, t});
            catalog_.Add("template", templates_.back().name);
        }
    }
    Report(errors);
}

void Content::LoadBuildList() {
    std::vector<std::string> errors;
    std::filesystem::path path = directory_ / "scenes" / "build.json";
    Json doc;
    if (ReadJson(path, doc, errors)) {
        std::string file = DisplayName(path);
        auto list = doc.is_object() ? doc.find("scenes") : doc.end();
        if (list == doc.end() || !list->is_array()) {
            errors.push_back(fmt::format("{}: /: expected {{\"scenes\": [\"splash\", ...]}}", file));
        } else {
            if (list->empty())
                errors.push_back(fmt::format("{}: /scenes: the build list names no scene, so the game has nothing "
                                             "to open",
                                             file));
            for (std::size_t i = 0; i < list->size(); ++i) {
                const Json& name = (*list)[i];
                if (!name.is_string()) {
                    errors.push_back(fmt::format("{}: /scenes/{}: expected a scene name", file, i));
                    // An empty name holds the place, because the position is the build index:
                    // ["splash", 7, "game"] becomes "splash", "", "game", and "game" stays at
                    // index 2.
                    buildList_.emplace_back();
                    continue;
                }
                // A scene is a file of scenes/ by its plain name: never a path to elsewhere.
                if (!IsPlainName(name.get_ref<const std::string&>())) {
                    errors.push_back(fmt::format("{}: /scenes/{}: {} is not the plain name of a file in scenes/",
                                                 file, i, JsonFieldReader::Describe(name)));
                    buildList_.emplace_back();
                    continue;
                }
                // A name whose scene file is missing is reported but keeps its entry.
                buildList_.push_back(name.get<std::string>());
                if (!std::filesystem::exists(ScenePath(buildList_.back())))
                    errors.push_back(fmt::format("{}: /scenes/{}: no scene file {}", file, i,
                                                 DisplayName(ScenePath(buildList_.back()))));
            }
        }
    }
    Report(errors);
}

const Content::Template* Content::FindTemplate(std::string_view name) {
    EnsureLoaded();
    auto it = templateIndex_.find(std::string(name));
    return it == templateIndex_.end() ? nullptr : &templates_[it->second];
}

const std::vector<Content::Template>& Content::templates() {
    EnsureLoaded();
    return templates_;
}

const std::vector<std::string>& Content::buildList() {
    EnsureLoaded();
    return buildList_;
}

// Joins the name as given, so LoadBuildList runs IsPlainName before calling this.
std::filesystem::path Content::ScenePath(std::string_view sceneName) const {
    return directory_ / "scenes" / (std::string(sceneName) + ".json");
}

AssetCatalog& Content::catalog() {
    EnsureLoaded();
    return catalog_;
}

const std::vector<std::string>& Content::errors() {
    EnsureLoaded();
    return errors_;
}

// Build errors go to the log only; errors() keeps just the problems found while loading.
GameObject* Content::Spawn(std::string_view templateName, Scene& scene, Transform* parent) {
    const Template* t = FindTemplate(templateName);
    if (!t) {
        engine_->log().Error("Spawn: unknown template \"{}\"", templateName);
        return nullptr;
    }
    std::vector<std::string> errors;
    ObjectBuilder builder(scene, *this, errors);
    GameObject* root = builder.BuildTemplate(*t, parent);
    for (const std::string& e : errors) engine_->log().Write(host::LogLevel::Error, e);
    if (!root) return nullptr;
    // Taken before waking, since objects may be destroyed during Awaken; afterwards copy is tested
    // rather than root.
    Ref<GameObject> copy(*root);
    scene.Awaken(*root);
    // A root that destroyed itself while waking is no copy to hand out.
    if (!copy || copy->destroying()) return nullptr;
    return copy.get();
}

}  // namespace host

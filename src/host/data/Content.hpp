#pragma once
#include "host/core/Engine.hpp"
#include "host/data/AssetCatalog.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The content folder of one engine: templates (parsed once and cached), the build list of
// scenes and the catalog of known asset names. The folder is the source tree's content/
// unless SKYRUSH_CONTENT_DIR is set or SetDirectory is called (tests, installs).
class Content final : public EngineModule {
public:
    using Json = nlohmann::ordered_json;

    // One template description, as read from its file.
    struct Template {
        std::string name;
        std::string file;     // display name of its file: "content/templates/popups.json"
        std::string pointer;  // where it sits in that file: "/templates/2"
        Json description;
    };

    // No content file may be larger than this (the largest of the game's is a few tens of kilobytes).
    static constexpr std::size_t kFileSizeLimit = 8u << 20;

    explicit Content(Engine& engine);

    // $SKYRUSH_CONTENT_DIR when set, else the source tree's content/.
    static std::filesystem::path DefaultDirectory();
    const std::filesystem::path& directory() const { return directory_; }
    // Points at another content folder and forgets everything read from the old one.
    void SetDirectory(std::filesystem::path directory);

    const Template* FindTemplate(std::string_view name);
    const std::vector<Template>& templates();
    // Scene names by build index, from scenes/build.json.
    const std::vector<std::string>& buildList();
    std::filesystem::path ScenePath(std::string_view sceneName) const;
    // Known asset names; names added at run time stay when the directory changes.
    AssetCatalog& catalog();
    // Problems found while reading templates and the build list (also written to the log).
    const std::vector<std::string>& errors();

    // A fresh copy of a template under parent (a root of scene when parent is null): built
    // dormant, then woken (Awake for all, OnEnable for the shown). Null when the template is
    // unknown; data errors are logged and the copy is built from what could be read.
    GameObject* Spawn(std::string_view templateName, Scene& scene, Transform* parent);

    // A name that can only mean a file of its own folder: letters, digits, '_', '-' and '.',
    // and not "." or "..".
    static bool IsPlainName(std::string_view name);

    // "content/scenes/game.json" for a file under the content folder.
    std::string DisplayName(const std::filesystem::path& file) const;
    // Reads and parses a JSON file; on failure adds an error naming the file.
    bool ReadJson(const std::filesystem::path& file, Json& out, std::vector<std::string>& errors) const;

    Engine& engine() const { return *engine_; }

private:
    void EnsureLoaded();
    void LoadTemplates();
    void LoadBuildList();
    void Report(std::vector<std::string>& errors);

    Engine* engine_;
    std::filesystem::path directory_;
    bool loaded_ = false;
    std::vector<Template> templates_;
    std::unordered_map<std::string, std::size_t> templateIndex_;  // name -> position in templates_
    std::vector<std::string> buildList_;
    AssetCatalog catalog_;
    std::vector<std::string> errors_;
};

}  // namespace host

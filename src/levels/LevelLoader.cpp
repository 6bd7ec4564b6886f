/*
 * Turns the JSON level files into WaveLevel records and, later, into wave objects in the scene.
 * ReadList checks the list and reads the settings and wave counts of the levels it names, leaving
 * them pending; BuildNextWave then opens a pending level's file again and builds one wave per call
 * until the list is used up. WavesPending and the length of LevelWaves carry the progress between
 * calls. Problems are appended to errors and reading goes on where it can, so one pass can report
 * several.
 */
#include "levels/LevelLoader.hpp"

#include "host/core/PrintableText.hpp"
#include "host/core/Scene.hpp"
#include "host/data/Content.hpp"
#include "host/data/JsonFieldReader.hpp"
#include "host/data/ObjectBuilder.hpp"
#include "host/platform/FileReader.hpp"
#include "host/platform/Json.hpp"
#include "levels/WaveController.hpp"

#include <fmt/format.h>

namespace game {

namespace {

using Json = host::Content::Json;

// A level file's own members: the level's settings (its waves are read separately).
struct LevelSettings {
    // Gives the reader the Bind it calls, while the values land straight in the level, which must
    // outlive this wrapper.
    WaveLevel& level;
    void Bind(host::Fields& f) { level.BindSettings(f); }
};

// Makes the hidden root first, then reads its fields, then builds its placements, and wakes the
// tree last, when the data is read and the parents are set. A WaveDetails comes back even for a
// node with problems; BuildNextWave relies on that to move on to the next index.
WaveDetails* BuildWave(host::Content& content, const std::string& file, const Json& node, const std::string& pointer,
                       const std::string& name, host::Transform& parent, std::vector<std::string>& errors) {
    host::Scene& scene = parent.gameObject().scene();
    host::GameObject& root = scene.CreateDormant(name, &parent);
    root.SetActive(false);
    WaveDetails& details = root.AddComponent<WaveDetails>();

    std::vector<host::PendingReference> references;
    host::JsonFieldReader reader(file, content.catalog(), errors, references);
    // "Objects" is passed as an exception because the builder below reads it.
    reader.Read(details, node, pointer, {"Objects"});

    // For a node that is not an object the end iterator stands in, so the placements are skipped.
    const auto objects = node.is_object() ? node.find("Objects") : node.end();
    if (objects != node.end()) {
        if (!objects->is_array()) {
            errors.push_back(fmt::format("{}: {}/Objects: expected a list of objects", file, pointer));
        } else {
            // The placements resolve their references among themselves, as the roots of one file.
            host::ObjectBuilder builder(scene, content, errors);
            builder.BeginScene(file);
            std::vector<host::GameObject*> placed;
            for (std::size_t i = 0; i < objects->size(); ++i)
                if (host::GameObject* go = builder.BuildSceneRoot((*objects)[i], fmt::format("{}/Objects/{}", pointer, i)))
                    placed.push_back(go);
            builder.FinishScene();
            // Parenting waits until FinishScene has closed the file's references. With false the
            // local position stays as written, so a placement's Position counts from the wave's
            // origin.
            for (host::GameObject* go : placed) go->transform().SetParent(&root.transform(), false);
        }
    }
    scene.Awaken(root);
    return &details;
}

// The levels folder as problems name it, e.g. "content/levels" (finding it takes the file
// system's time, so a list of levels finds it once).
std::string LevelsFolderName(const host::Content& content) {
    return content.DisplayName(content.directory() / "levels");
}

// Reads the whole file, waves included, for building. Use doc and file only after a true result.
bool OpenLevelFile(host::Content& content, const std::string& folderName, const std::string& levelName, Json& doc,
                   std::string& file, std::vector<std::string>& errors) {
    const std::filesystem::path path = content.directory() / "levels" / (levelName + ".json");
    if (!content.ReadJson(path, doc, errors)) return false;
    file = folderName + "/" + levelName + ".json";
    if (!doc.is_object()) {
        errors.push_back(fmt::format("{}: /: expected a level object {{\"Name\": ..., \"Waves\": [...]}}", file));
        return false;
    }
    return true;
}

// A level file with its settings and an empty "Waves" list: the text of the waves is checked
// as JSON but not kept (the waves are read again when the level is built), so reading the
// list costs little more than the settings themselves. waveCount is the length of the
// file's "Waves" list.
bool OpenLevelSettings(host::Content& content, const std::string& folderName, const std::string& levelName,
                       Json& doc, int& waveCount, std::string& file, std::vector<std::string>& errors) {
    const std::filesystem::path path = content.directory() / "levels" / (levelName + ".json");
    file = folderName + "/" + levelName + ".json";
    std::string text, error;
    if (!host::FileReader::Read(path, text, error, host::Content::kFileSizeLimit, file)) {
        errors.push_back(error);
        return false;
    }
    // Checked on the raw text, so a file nested too deep is refused before a document is built
    // from it.
    if (host::Json::NestingDepth(text) > host::Json::kMaxDepth) {
        errors.push_back(fmt::format("{}: invalid JSON: lists and objects are nested deeper than {} levels", file,
                                     host::Json::kMaxDepth));
        return false;
    }
    waveCount = 0;
    bool inWaves = false;  // within the top object's "Waves" member
    // The parser passes the depth of what it has met: the top object's keys come at 1, the waves
    // at 2, their contents deeper. For {"Waves": [{"Objects": []}, {}]} the two wave starts are
    // counted, the inner list at depth 3 is not, and nothing from depth 2 down is kept. A deeper
    // key that is also called "Waves" cannot switch inWaves, since only depth 1 is looked at.
    const auto keep = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key) inWaves = parsed == "Waves";
        if (!inWaves || depth < 2) return true;
        // A wave starts: an object (or a wrong value) directly in the list.
        if (depth == 2 && (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start ||
                           event == Json::parse_event_t::value))
            ++waveCount;
        return false;
    };
    try {
        // Malformed text throws here even when it lies inside a wave that is being dropped.
        doc = Json::parse(text.begin(), text.end(), keep);
    } catch (const Json::exception& e) {
        errors.push_back(fmt::format("{}: invalid JSON: {}", file, e.what()));
        return false;
    }
    if (!doc.is_object()) {
        errors.push_back(fmt::format("{}: /: expected a level object {{\"Name\": ..., \"Waves\": [...]}}", file));
        return false;
    }
    return true;
}

// The level's settings and its wave count, without building a wave.
bool ReadLevel(host::Content& content, const std::string& folderName, const std::string& levelName,
               WaveLevel& level, std::vector<std::string>& errors) {
    Json doc;
    std::string file;
    int waveCount = 0;
    if (!OpenLevelSettings(content, folderName, levelName, doc, waveCount, file, errors)) return false;

    std::vector<host::PendingReference> references;
    host::JsonFieldReader reader(file, content.catalog(), errors, references);
    LevelSettings settings{level};
    reader.Read(settings, doc, "", {"Waves"});

    level.File = levelName;
    const auto waves = doc.find("Waves");
    // The settings are already read at this point, so a bad wave list is reported but the result
    // is still true: the level keeps its own name and is not marked pending here.
    if (waves == doc.end() || !waves->is_array()) {
        errors.push_back(fmt::format("{}: /Waves: expected a list of waves", file));
        return true;
    }
    // The list in doc is empty after the filtered parse, so its size would give 0; the number
    // counted while parsing is the real one.
    level.WaveCount = waveCount;
    level.WavesPending = true;
    return true;
}

}  // namespace

std::vector<WaveLevel> LevelLoader::ReadList(host::Content& content, std::string_view listName,
                                             std::vector<std::string>& errors) {
    std::vector<WaveLevel> levels;
    // The name becomes part of a path, so it has to be plain before the path is put together.
    if (!host::Content::IsPlainName(listName)) {
        errors.push_back(fmt::format("{}: \"{}\" is not the plain name of a level list in levels/",
                                     content.DisplayName(content.directory() / "levels"),
                                     host::PrintableText(listName)));
        return levels;
    }
    const std::filesystem::path path = content.directory() / "levels" / (std::string(listName) + ".json");
    Json doc;
    if (!content.ReadJson(path, doc, errors)) return levels;
    const std::string file = content.DisplayName(path);
    const auto list = doc.is_object() ? doc.find("levels") : doc.end();
    if (list == doc.end() || !list->is_array()) {
        errors.push_back(fmt::format("{}: /: expected {{\"levels\": [\"level file\", ...]}}", file));
        return levels;
    }
    // Unknown members are reported, but the list beside them is still read.
    for (const auto& [key, value] : doc.items())
        if (key != "levels") errors.push_back(fmt::format("{}: /{}: unknown member", file, key));

    if (list->empty()) errors.push_back(fmt::format("{}: /levels: the level list names no level", file));
    levels.reserve(list->size());
    const std::string folderName = LevelsFolderName(content);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        // An entry that gives no usable file name takes no place in the result, here and in the
        // next check; the levels after it move up by one.
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            errors.push_back(fmt::format("{}: /levels/{}: expected the name of a level file", file, i));
            continue;
        }
        if (!host::Content::IsPlainName(entry.get_ref<const std::string&>())) {
            errors.push_back(fmt::format("{}: /levels/{}: {} is not the plain name of a file in levels/", file, i,
                                         host::JsonFieldReader::Describe(entry)));
            continue;
        }
        // A file that cannot be read still takes its place, so the levels after it keep their
        // numbers (and their records).
        WaveLevel level;
        // ReadLevel returns false only when the file could not be opened as a level, before its
        // settings are read, so the file name serves as the level's name.
        if (!ReadLevel(content, folderName, entry.get<std::string>(), level, errors))
            level.Name = entry.get<std::string>();
        levels.push_back(std::move(level));
    }
    return levels;
}

void LevelLoader::BuildWaves(host::Content& content, WaveLevel& level, host::Transform& parent,
                             std::vector<std::string>& errors) {
    // The loop ends because a call that returns true has added one wave, and a failure clears
    // WavesPending and returns false.
    while (BuildNextWave(content, level, parent, errors)) {
    }
}

// Adds the next wave and tells whether more remain: a file of three waves gives true, true, false.
// The next index is simply the number of waves built so far, so nothing else may add to or remove
// from LevelWaves while the level is pending.
bool LevelLoader::BuildNextWave(host::Content& content, WaveLevel& level, host::Transform& parent,
                                std::vector<std::string>& errors) {
    if (!level.WavesPending) return false;
    Json doc;
    std::string file;
    if (!OpenLevelFile(content, LevelsFolderName(content), level.File, doc, file, errors)) {
        // Clearing the flag keeps a later call from opening the bad file again and repeating its
        // error.
        level.WavesPending = false;
        return false;
    }
    const auto waves = doc.find("Waves");
    if (waves == doc.end() || !waves->is_array()) {
        errors.push_back(fmt::format("{}: /Waves: expected a list of waves", file));
        level.WavesPending = false;
        return false;
    }
    const std::size_t i = level.LevelWaves.size();
    // An empty list builds nothing and falls through to the end, where the level stops being
    // pending.
    if (i < waves->size()) {
        if (i == 0) level.LevelWaves.reserve(waves->size());
        std::string name = fmt::format("{} wave {}", level.File, i + 1);
        level.LevelWaves.push_back(
            BuildWave(content, file, (*waves)[i], fmt::format("/Waves/{}", i), name, parent, errors));
    }
    if (level.LevelWaves.size() < waves->size()) return true;

    level.WavesPending = false;
    // The goal rides on the last wave and reaches the plane once the wave is at -GoalX: a
    // wave hidden before that would leave the level without an end.
    if (!level.IsBoss && !level.LevelWaves.empty()) {
        const float endX = level.LevelWaves.back()->EndPosition.x;
        // If GoalX were 40, an end at -40 would give -39.5 and be reported, while -41 gives -40.5
        // and passes. The limit itself, -40.5, is still reported, so the end must lie strictly
        // below it.
        if (endX + 0.5f >= -WaveController::GoalX)
            errors.push_back(fmt::format("{}: /Waves/{}/EndPosition: the last wave hides at x = {} before its goal "
                                         "line reaches the plane; end it below x = {}",
                                         file, level.LevelWaves.size() - 1, endX + 0.5f, -WaveController::GoalX - 0.5f));
    }
    return false;
}

std::vector<WaveLevel> LevelLoader::Load(host::Content& content, std::string_view listName, host::Transform& parent,
                                         std::vector<std::string>& errors) {
    std::vector<WaveLevel> levels = ReadList(content, listName, errors);
    for (WaveLevel& level : levels) BuildWaves(content, level, parent, errors);
    return levels;
}

}  // namespace game

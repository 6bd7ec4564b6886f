/*
 * Walks the JSON of a content folder and checks its labels against the term tables. Run loads the
 * tables once, then gives each file's "objects" and "templates" to a Walker. Object recurses
 * through the children and extends the JSON pointer on the way, while Components judges the Text
 * entries of one object and appends the problems.
 */
#include "run/LabelTermCheck.hpp"

#include "host/core/Log.hpp"
#include "host/data/Content.hpp"
#include "host/data/ContentFormat.hpp"
#include "host/platform/TermTable.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace game {

namespace {

using Json = host::Content::Json;

// Every byte from 0x80 up counts as a letter, so any non-ASCII UTF-8 text needs a term, while
// "12:30" does not. The unsigned char matters: isalpha is undefined for negative values.
bool HasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

// Holds references only, so it must not outlive the tables, file name and error list it is given.
struct Walker {
    const host::TermTable& terms;
    const std::string& file;
    std::vector<std::string>& errors;

    void Object(const Json& object, const std::string& pointer) {
        if (!object.is_object()) return;
        const auto components = object.find("components");
        if (components != object.end() && components->is_array()) Components(*components, pointer + "/components");
        const auto children = object.find("children");
        if (children != object.end() && children->is_array())
            for (std::size_t i = 0; i < children->size(); ++i)
                Object((*children)[i], fmt::format("{}/children/{}", pointer, i));
    }

    void Components(const Json& list, const std::string& pointer) {
        const Json* localize = nullptr;
        // Searched in a pass of its own, so a Localize listed after the Text still counts. If
        // there are several, the last one is used.
        for (const Json& c : list)
            if (c.is_object() && c.value("type", "") == "Localize") localize = &c;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            if (!c.is_object() || c.value("type", "") != "Text") continue;
            const auto text = c.find("Text");
            if (text == c.end() || !text->is_string()) continue;
            const std::string shown = text->get<std::string>();
            const std::string where = fmt::format("{}: {}/{}/Text", file, pointer, i);
            if (!localize) {
                if (HasLetter(shown))
                    errors.push_back(
                        fmt::format("{}: the label \"{}\" holds letters and no term (add a Localize)", where, shown));
                continue;
            }
            // Same fallback as Localize::Awake: with no Term and the text "Play", the term looked
            // up is "Play". If both are empty there is nothing to check.
            std::string term = localize->value("Term", "");
            if (term.empty()) term = shown;
            if (!term.empty() && !terms.HasTerm(term))
                errors.push_back(fmt::format("{}: the term \"{}\" is not in the term tables", where, term));
        }
    }
};

}  // namespace

bool LabelTermCheck::Run(const std::filesystem::path& directory, std::vector<std::string>& errors) {
    host::Log log;
    log.SetSink(nullptr);
    host::TermTable terms;
    terms.LoadFolder(directory / "locale", log);
    // The caller's list may already hold problems from elsewhere; only those added here decide the
    // result.
    const std::size_t before = errors.size();
    for (const auto& path : host::ContentFormat::JsonFiles(directory)) {
        const std::string relative = std::filesystem::relative(path, directory).generic_string();
        if (relative.rfind("levels/", 0) == 0) continue;  // levels hold no interface
        // A path that ends in a slash has an empty filename, so "data/ui/" takes its name from the
        // parent path and gives "ui".
        const std::filesystem::path base =
            directory.filename().empty() ? directory.parent_path().filename() : directory.filename();
        const std::string file = base.generic_string() + "/" + relative;
        std::ifstream in(path, std::ios::binary);
        // With exceptions turned off, broken JSON comes back as a discarded value instead of
        // throwing.
        const Json doc = Json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) continue;  // the validator reports it
        Walker walker{terms, file, errors};
        for (const char* list : {"objects", "templates"}) {
            const auto roots = doc.find(list);
            if (roots == doc.end() || !roots->is_array()) continue;
            for (std::size_t i = 0; i < roots->size(); ++i) walker.Object((*roots)[i], fmt::format("/{}/{}", list, i));
        }
    }
    return errors.size() == before;
}

}  // namespace game

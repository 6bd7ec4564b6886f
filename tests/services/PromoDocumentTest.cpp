/*
 * Feeds promotion lists as text to PromoDocument::Read and checks the overall outcome, the entries
 * kept and the reasons logged for the rest. No server or engine is needed: a captured log and the
 * id of the running app are enough. The id rule is also tested directly, as Read refuses entries
 * by it.
 */
#include "services/PromoDocument.hpp"

#include "host/core/Log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Outcome = game::PromoDocument::Outcome;

// Looks for part of a line, so the checks need not repeat the whole message.
bool Logged(const host::Log& log, const std::string& part) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

std::vector<std::string> Ids(const game::PromoDocument& doc) {
    std::vector<std::string> ids;
    for (const auto& e : doc.entries) ids.push_back(e.id);
    return ids;
}

TEST(PromoDocument, WholeDocumentOutcomes) {
    struct Case {
        const char* text;
        Outcome outcome;
    };
    // A missing or wrongly typed "promos" is unreadable, while null or an empty array is a
    // deliberate way to switch promotion off. The list [7] has an element, so its outcome is
    // Entries even though none can be kept.
    const Case cases[] = {
        {"", Outcome::Blank},
        {"not json", Outcome::Unreadable},
        {"[1, 2]", Outcome::Unreadable},
        {"{}", Outcome::Unreadable},
        {"{\"promos\": 5}", Outcome::Unreadable},
        {"{\"promos\": {\"id\": \"a\"}}", Outcome::Unreadable},
        {"{\"promos\": null}", Outcome::Disabled},
        {"{\"promos\": []}", Outcome::Disabled},
        {"{\"promos\": [7]}", Outcome::Entries},
    };
    for (const Case& c : cases) {
        host::Log log;
        log.Capture();
        game::PromoDocument doc = game::PromoDocument::Read(c.text, "own.app", log);
        EXPECT_EQ(doc.outcome, c.outcome) << c.text;
        EXPECT_TRUE(doc.entries.empty()) << c.text;
    }
}

TEST(PromoDocument, KeepsOnlyWellFormedEntriesAndLogsWhyOthersAreLeftOut) {
    // Only the first and last entries are good; nearly all the others break one rule each.
    // Positions in the log count from 0, so the entry with no id is number 8, the bare string 13
    // and the repeated alpha 14.
    const char* text = R"json({"promos": [
        {"id": "com.maker.alpha", "storeurl": "https://store.test/alpha", "img": "https://img.test/a.png"},
        {"id": "own.app", "storeurl": "https://store.test/own"},
        {"id": "com.maker.off", "enabled": false, "storeurl": "https://store.test/off"},
        {"id": "../../x", "storeurl": "https://store.test/x"},
        {"id": "/etc/passwd", "storeurl": "https://store.test/p"},
        {"id": "", "storeurl": "https://store.test/e"},
        {"id": "a..b", "storeurl": "https://store.test/e"},
        {"id": 12, "storeurl": "https://store.test/n"},
        {"storeurl": "https://store.test/none"},
        {"id": "com.maker.nostore"},
        {"id": "com.maker.file", "storeurl": "file:///etc/passwd"},
        {"id": "com.maker.script", "storeurl": "javascript:alert(1)"},
        {"id": "com.maker.badimg", "storeurl": "https://store.test/b", "img": 3},
        "a string",
        {"id": "com.maker.alpha", "storeurl": "https://store.test/again"},
        {"id": "com.maker.beta-2_X", "enabled": true, "storeurl": "http://store.test/beta"}
    ]})json";
    host::Log log;
    log.Capture();
    game::PromoDocument doc = game::PromoDocument::Read(text, "own.app", log);
    ASSERT_EQ(doc.outcome, Outcome::Entries);
    EXPECT_EQ(Ids(doc), (std::vector<std::string>{"com.maker.alpha", "com.maker.beta-2_X"}));
    // Of two entries with the same id the first wins: the address is ".../alpha", not ".../again".
    EXPECT_EQ(doc.entries[0].storeUrl, "https://store.test/alpha");
    EXPECT_EQ(doc.entries[0].image, "https://img.test/a.png");
    // A picture is optional: leaving out "img" gives an empty string and keeps the entry, while an
    // "img" of the wrong type drops it.
    EXPECT_EQ(doc.entries[1].image, "");
    EXPECT_TRUE(Logged(log, "app com.maker.off set disabled, skipping"));
    for (const char* why : {"\"id\" \"../../x\" is not a valid", "\"id\" \"/etc/passwd\" is not a valid",
                            "\"id\" \"\" is not a valid", "\"id\" \"a..b\" is not a valid", "\"id\" 12 is not a valid",
                            "entry 8 skipped: \"id\" is missing", "(com.maker.nostore) skipped: \"storeurl\"",
                            "(com.maker.file) skipped: \"storeurl\"", "(com.maker.script) skipped: \"storeurl\"",
                            "(com.maker.badimg) skipped: \"img\" is not a string", "entry 13 skipped: not an object",
                            "entry 14 (com.maker.alpha) skipped: the id is listed twice"})
        EXPECT_TRUE(Logged(log, why)) << why;
    EXPECT_FALSE(Logged(log, "own.app")) << "the app's own entry is left out quietly";
}

TEST(PromoDocument, ValidIds) {
    struct Case {
        std::string id;
        bool valid;
    };
    // The length limit lies between 100 and 101 characters. Single dots are fine but two in a row
    // are refused. The id with a zero byte is given its length of 3, as it would otherwise be cut
    // to "a" and pass. The last one ends in a two-byte UTF-8 letter, which is outside the allowed
    // set.
    const Case cases[] = {
        {"com.maker.game", true}, {"A-b_c.9", true},           {std::string(100, 'a'), true},
        {std::string(101, 'a'), false}, {"", false},           {"..", false},
        {"a/b", false},           {"a\\b", false},             {"a b", false},
        {"a..b", false},          {std::string("a\0b", 3), false}, {"caf\xc3\xa9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(game::PromoDocument::IsValidId(c.id), c.valid) << c.id;
}

}  // namespace

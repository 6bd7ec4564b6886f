/*
 * Tests a term table put behind a localization object that picks a language, looks up text and
 * stores the player's choice. The fixture parses a small table, and each test builds the object
 * from that table, a scripted key-value store and a locale string. A language set through one
 * object reaches the next through the store, so building a second object stands in for a restart.
 * The last test leaves the fixture and loads the real locale folder from the source tree.
 */
#include "host/platform/TableLocalization.hpp"

#include "host/core/Log.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"

#include <gtest/gtest.h>

namespace {

using host::TableLocalization;
using host::TermTable;

// The constructor passes log to store, so log has to be declared before store. It clears the log
// after parsing so that a test can compare the complete list of lines with what its own calls
// wrote.
class TableLocalizationTest : public ::testing::Test {
protected:
    TableLocalizationTest() : store(log) {
        log.Capture();
        table.Parse("Term,en,fr,de,es,fi\n"
                    "PAUSE,PAUSE,PAUSE,PAUSE,PAUSA,TAUKO\n"
                    "SHOP,SHOP,,SHOP,TIENDA,KAUPPA\n"
                    "GunLaser,,,,,\n",
                    "test.csv", log);
        log.Clear();
    }
    TableLocalization Make(std::string_view locale = "") { return TableLocalization(table, store, locale, log); }

    host::Log log;
    host::ScriptedKeyValueStore store;
    TermTable table;
};

TEST_F(TableLocalizationTest, MissingTextFallsBackToEnglishThenToTheTermAndIsLoggedOnce) {
    // Only the part before the underscore matters here: "fr_FR.UTF-8" selects the "fr" column.
    TableLocalization loc = Make("fr_FR.UTF-8");
    ASSERT_EQ(loc.CurrentLanguage(), "fr");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loc.Translate("PAUSE"), "PAUSE");
        EXPECT_EQ(loc.Translate("SHOP"), "SHOP");             // no French: English
        EXPECT_EQ(loc.Translate("GunLaser"), "GunLaser");     // no French, no English: the term
        EXPECT_EQ(loc.Translate("NEW TERM"), "NEW TERM");     // not in any table
    }
    // Comparing the whole list checks three things at once: twelve lookups leave just three lines,
    // they come in order of first use, and PAUSE, which has French text, adds none.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Localization: no \"fr\" text for \"SHOP\"; using the English one",
                               "Localization: no \"fr\" text for \"GunLaser\"; using the term itself",
                               "Localization: unknown term \"NEW TERM\"",
                           }));
    loc.SetLanguage("es");
    EXPECT_EQ(loc.Translate("SHOP"), "TIENDA");
    EXPECT_EQ(loc.Translate("PAUSE"), "PAUSA");
}

TEST_F(TableLocalizationTest, StartingLanguage) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* locale;
        const char* expected;
    };
    // A stored language beats the locale, as in "es" over "de_DE". An unavailable one such as "xx"
    // falls through to the locale, and a locale with no column, such as "ja_JP", ends at "en".
    const Case cases[] = {
        {nullptr, "", "en"},          {nullptr, "de_DE.UTF-8", "de"}, {nullptr, "fi", "fi"},
        {nullptr, "ja_JP.UTF-8", "en"}, {nullptr, "C", "en"},         {"es", "de_DE.UTF-8", "es"},
        {"xx", "fr_CA", "fr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "-") + " / " + c.locale);
        // Without this, the "es" saved by one case would still decide the language of the next.
        store.values.clear();
        if (c.stored) store.Save(TableLocalization::kLanguageKey, c.stored);
        EXPECT_EQ(Make(c.locale).CurrentLanguage(), c.expected);
    }
    EXPECT_TRUE(log.Contains("stored language \"xx\" is not available"));
}

TEST_F(TableLocalizationTest, SetLanguageStoresItAndTellsListeners) {
    TableLocalization loc = Make();
    ASSERT_EQ(loc.Languages().size(), 5u);
    EXPECT_EQ(loc.Languages()[1].code, "fr");
    // The literal is split because a hex escape takes in every hex digit after it, and the "a" of
    // "ais" is one.
    EXPECT_EQ(loc.Languages()[1].name, "Fran\xC3\xA7" "ais");
    EXPECT_EQ(loc.Languages()[3].name, "Espa\xC3\xB1" "ol");

    int heard = 0;
    int once = 0;
    // Declared before the lambda and captured by reference, because the id is known only when
    // AddListener returns. The listener reads it later, during SetLanguage.
    int onceId = 0;
    loc.AddListener([&] { ++heard; });
    onceId = loc.AddListener([&] {
        ++once;
        loc.RemoveListener(onceId);  // a listener may remove itself
    });

    EXPECT_TRUE(loc.SetLanguage("fi"));
    EXPECT_EQ(loc.CurrentLanguage(), "fi");
    EXPECT_EQ(store.Load<std::string>(TableLocalization::kLanguageKey, ""), "fi");
    EXPECT_TRUE(loc.SetLanguage("fi"));  // no change, no notice
    EXPECT_FALSE(loc.SetLanguage("xx"));
    EXPECT_FALSE(loc.HasLanguage("xx"));
    EXPECT_EQ(loc.CurrentLanguage(), "fi");
    EXPECT_TRUE(loc.SetLanguage("de"));
    // The two notices are for "fi" and "de"; repeating "fi" returns true but stays silent, and
    // "xx" is refused.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(log.Contains("no language \"xx\""));

    // The stored choice is the language of the next start.
    EXPECT_EQ(Make("fr_FR").CurrentLanguage(), "de");
}

TEST(GameTermTable, LoadsCleanlyWithEveryLanguageFilled) {
    host::Log log;
    log.Capture();
    TermTable table;
    table.LoadFolder(std::string(SKYRUSH_SOURCE_DIR) + "/content/locale", log);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    for (const char* term : {"COMBO", "BOSS", "END", "LEVEL COMPLETE", "CONNECT", "TAP TO PLAY", "CONTINUE?", "PAUSE",
                             "SETTINGS", "MUSIC", "EFFECTS", "SHOP", "LEVEL", "LOCKED", "ACCEPT", "REVIEW", "YES", "NO",
                             "CLOUD DISABLE", "GunFreeze", "BossBeaten", "TUTORIAL"}) {
        for (const char* language : {"en", "fr", "de", "es", "fi"})
            EXPECT_NE(table.Find(term, language), nullptr) << term << " " << language;
    }
    EXPECT_EQ(*table.Find("CONTINUE?", "es"), "\xC2\xBF" "CONTINUAR?");
}

}  // namespace

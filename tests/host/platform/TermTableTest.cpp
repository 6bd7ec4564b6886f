/*
 * Tests the term table from raw CSV text up to whole tables. SplitCsv turns text into records or
 * stops with an error that names a line; Parse keeps the usable rows and logs the rest; Check
 * collects problems as strings. Check also takes a map of terms already seen, which the caller
 * owns, so passing the same map to several calls finds repeats across tables.
 */
#include "host/platform/TermTable.hpp"

#include "host/core/Log.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

using host::TermTable;
using Fields = std::vector<std::vector<std::string>>;

// Keeps only the fields of each record so that cases can be written as nested lists. The check is
// an EXPECT because gtest's ASSERT macros need a function that returns void.
Fields Split(std::string_view text) {
    std::vector<TermTable::Record> records;
    std::string error;
    EXPECT_TRUE(TermTable::SplitCsv(text, records, error)) << error;
    Fields out;
    for (auto& r : records) out.push_back(r.fields);
    return out;
}

TEST(TermTable, CsvQuoting) {
    struct Case {
        const char* name;
        std::string_view text;
        Fields expected;
    };
    // In the doubled quotes case the last field is four quote characters: the outer two delimit it
    // and the inner two stand for one quote. A trailing comma opens one more empty field, so
    // "T,,\"\"," gives four, while a blank line gives no record at all.
    const Case cases[] = {
        {"plain", "a,b,c\n", {{"a", "b", "c"}}},
        {"comma in quotes", "T,\"x, y\",z", {{"T", "x, y", "z"}}},
        {"doubled quotes", "T,\"say \"\"hi\"\"\",\"\"\"\"", {{"T", "say \"hi\"", "\""}}},
        {"line break in quotes", "T,\"one\ntwo\"\nU,3\n", {{"T", "one\ntwo"}, {"U", "3"}}},
        {"empty fields", "T,,\"\",\n", {{"T", "", "", ""}}},
        {"crlf and blank lines", "a,b\r\n\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"byte order mark", "\xEF\xBB\xBFTerm,en", {{"Term", "en"}}},
        {"quote inside a bare field is text", "it\"s,x", {{"it\"s", "x"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.text), c.expected) << c.name;
}

TEST(TermTable, BadQuotingNamesTheLine) {
    std::vector<TermTable::Record> records;
    std::string error;
    EXPECT_FALSE(TermTable::SplitCsv("Term,en\nA,\"open\nB,b\n", records, error));
    // The error names the line where the quote opens, not the end of the text where the missing
    // close is noticed.
    EXPECT_EQ(error, "line 2: a quoted field is not closed");
    EXPECT_FALSE(TermTable::SplitCsv("Term,en\nA,a\nB,\"b\"c\n", records, error));
    EXPECT_EQ(error, "line 3: text after a closing quote");
}

TEST(TermTable, RowProblemsAreLoggedWithFileAndLineAndGoodRowsKept) {
    host::Log log;
    log.Capture();
    TermTable table;
    ASSERT_TRUE(table.Parse("Term,en,fr\n"
                            "PAUSE,PAUSE,PAUSE\n"
                            "SHOP,SHOP\n"
                            ",orphan,orphelin\n"
                            "PAUSE,BREAK,\n",
                            "game.csv", log));
    // The two terms are PAUSE and SHOP: the row without a term is dropped, and the repeated PAUSE
    // adds no second entry.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(*table.Find("PAUSE", "en"), "BREAK");  // the later row wins
    // The first PAUSE row did have French text. The repeat replaces the entire row instead of
    // merging into it, so that text is gone.
    EXPECT_EQ(table.Find("PAUSE", "fr"), nullptr);    // an empty cell is no text
    EXPECT_EQ(*table.Find("SHOP", "en"), "SHOP");
    EXPECT_EQ(table.Find("SHOP", "fr"), nullptr);
    EXPECT_TRUE(log.Contains("game.csv: line 3: term \"SHOP\" has 2 fields, the header has 3"));
    EXPECT_TRUE(log.Contains("game.csv: line 4: empty term"));
    EXPECT_TRUE(log.Contains("game.csv: line 5: term \"PAUSE\" is defined again"));

    log.Clear();
    // A bad header rejects the whole text, so the row for X below it is not added either.
    EXPECT_FALSE(table.Parse("Word,en\nX,x\n", "other.csv", log));
    EXPECT_TRUE(log.Contains("other.csv: line 1: the header must start with \"Term\""));
    EXPECT_FALSE(table.HasTerm("X"));
}

// What --validate says about a term table: one line for each problem, with file and line.
TEST(TermTable, CheckReportsEveryProblemWithFileAndLine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> problems;
    };
    // Each list must match completely and in order, so an extra message fails a case as surely as
    // a missing one. Columns count from 1 with "Term" included, which makes the empty one in
    // "Term,en,,en" column 3. A header with no language yields one problem, and the row under it
    // adds none.
    const Case cases[] = {
        {"good", "Term,en,fr\nPAUSE,PAUSE,PAUSE\n\"A, B\",\"x \"\"y\"\"\",z\n", {}},
        {"no header", "PAUSE,PAUSE\n", {"t.csv: line 1: the header must start with \"Term\" followed by language codes"}},
        {"no language", "Term\nPAUSE\n", {"t.csv: line 1: the header names no language"}},
        {"language twice and one empty", "Term,en,,en\n",
         {"t.csv: line 1: column 3 has no language code", "t.csv: line 1: language \"en\" has two columns"}},
        {"fields", "Term,en,fr\nA,1\nB,1,2,3\n",
         {"t.csv: line 2: term \"A\" has 2 fields, the header has 3", "t.csv: line 3: term \"B\" has 4 fields, the header has 3"}},
        {"repeated and empty terms", "Term,en\nA,1\n,2\nA,3\n",
         {"t.csv: line 3: empty term", "t.csv: line 4: term \"A\" is defined again (first at t.csv: line 2)"}},
        {"quoting", "Term,en\nA,\"open\n", {"t.csv: line 2: a quoted field is not closed"}},
        {"encoding", "Term,en\nA,caf\xE9\n", {"t.csv: line 2: not UTF-8 text (byte \\xE9)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        // A new map for each case, because several cases use the term A and would otherwise report
        // it as repeated from an earlier one.
        std::map<std::string, std::string> seen;
        TermTable::Check(c.text, "t.csv", problems, seen);
        EXPECT_EQ(problems, c.problems);
    }
}

TEST(TermTable, CheckFindsATermRepeatedInAnotherTable) {
    std::vector<std::string> problems;
    // Shared by both calls on purpose: it carries the place where each term was first defined from
    // game.csv to startup.csv.
    std::map<std::string, std::string> seen;
    TermTable::Check("Term,en\nPAUSE,PAUSE\n", "game.csv", problems, seen);
    TermTable::Check("Term,en\nCLOSE,CLOSE\nPAUSE,WAIT\n", "startup.csv", problems, seen);
    EXPECT_EQ(problems, std::vector<std::string>{"startup.csv: line 3: term \"PAUSE\" is defined again (first at "
                                                 "game.csv: line 2)"});
}

}  // namespace

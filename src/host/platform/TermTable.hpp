#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Log;

// Translations by term and language code, read from CSV term tables:
//
//   Term,en,fr,de,es,fi
//   PAUSE,PAUSE,PAUSE,PAUSE,PAUSA,TAUKO
//   CLOUD DISABLE,"Turn off cloud saving, then?","..."
//
// Fields are separated by commas; a field in double quotes may hold commas, line breaks and
// doubled quotes (""). Problems are logged with the file and line; good rows are kept.
class TermTable {
public:
    // A table file beyond this size is refused (the game's tables are a few kilobytes).
    static constexpr std::size_t kSizeLimit = 4u << 20;

    // Adds the rows of one table; false when the text has no usable header.
    bool Parse(std::string_view text, std::string_view source, Log& log);
    // Adds every *.csv file of a folder, in name order.
    void LoadFolder(const std::filesystem::path& folder, Log& log);

    // The text of a term in a language; null when the term or its cell is missing or empty.
    const std::string* Find(std::string_view term, std::string_view language) const;
    bool HasTerm(std::string_view term) const { return terms_.find(term) != terms_.end(); }
    std::size_t size() const { return terms_.size(); }
    // Calls f(term, language, text) for every text of every term.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [term, texts] : terms_)
            for (const auto& [language, text] : texts) f(term, language, text);
    }

    // One record of a CSV text, with the line it starts on.
    struct Record {
        std::vector<std::string> fields;
        int line = 0;
    };
    // Splits CSV text into records; false with the reason and line in error on bad quoting.
    static bool SplitCsv(std::string_view text, std::vector<Record>& records, std::string& error);

    // Every problem of one table's text, one line each starting with "<source>: line N: ": the
    // encoding (UTF-8), the quoting, the header ("Term" and distinct language codes), rows with
    // another number of fields than the header, empty and repeated terms. `seen` carries the
    // terms of tables checked before (term -> "<source>: line N") to find repeats across them.
    static void Check(std::string_view text, const std::string& source, std::vector<std::string>& problems,
                      std::map<std::string, std::string>& seen);

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms_;
};

}  // namespace host

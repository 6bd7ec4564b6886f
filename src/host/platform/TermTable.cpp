/*
 * Turns CSV text into a map from term to language to text, and can also check such text without
 * loading it. SplitCsv does the character work for both Parse and Check. Parse merges rows into
 * terms_ and logs doubtful ones, so tables add to each other and a later row wins; Check leaves
 * terms_ alone and collects its findings for the caller. Empty cells are not stored, so a null
 * from Find means either an unknown term or a missing translation.
 */
#include "host/platform/TermTable.hpp"

#include "host/core/Log.hpp"
#include "host/core/PrintableText.hpp"
#include "host/platform/FileReader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <system_error>

namespace host {

// Reads the text in one pass, with the three flags as its state. When it returns false, records
// may already hold the rows before the error, so callers must not use them.
bool TermTable::SplitCsv(std::string_view text, std::vector<Record>& records, std::string& error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte order mark
    records.clear();
    Record record;
    std::string field;
    int line = 1;
    record.line = 1;
    bool quoted = false;      // inside a quoted field
    bool afterQuote = false;  // a quoted field just closed: only a separator may follow
    bool atFieldStart = true;

    auto endField = [&] {
        record.fields.push_back(std::move(field));
        // A moved-from string has no guaranteed content, so it is cleared before reuse.
        field.clear();
        atFieldStart = true;
        afterQuote = false;
    };
    auto endRecord = [&] {
        endField();
        // An empty line yields one empty field and is dropped. A line holding just "," yields two
        // and is kept. Since endField runs first, a stored record has at least one field, which
        // lets callers read fields[0].
        bool blank = record.fields.size() == 1 && record.fields[0].empty();
        if (!blank) records.push_back(std::move(record));
        record = Record{};
        record.line = line;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // A doubled quote stands for one: in "a""b" the pair adds a single quote and skips a
            // character, the last quote closes the field, and the result is a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
                afterQuote = true;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            // Takes CR LF as one line end, so lines are not counted twice.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // Counted before endRecord, which gives the next record this line number.
            ++line;
            endRecord();
        } else if (afterQuote) {
            error = fmt::format("line {}: text after a closing quote", line);
            // A quote counts as opening only at the start of a field; in 5" it is kept as an
            // ordinary character.
            return false;
        } else if (c == '"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
        } else {
            field += c;
            atFieldStart = false;
        }
    }
    if (quoted) {
        // Names the line where the record began, because line has by now run on to the end of the
        // text.
        error = fmt::format("line {}: a quoted field is not closed", record.line);
        return false;
    }
    // Stores a last row that has no line end. After a final line end it makes a blank record,
    // which is dropped.
    endRecord();
    return true;
}

bool TermTable::Parse(std::string_view text, std::string_view source, Log& log) {
    std::vector<Record> records;
    std::string error;
    if (!SplitCsv(text, records, error)) {
        log.Warning("{}: {}; table ignored", source, error);
        return false;
    }
    if (records.empty() || records[0].fields.empty() || records[0].fields[0] != "Term") {
        log.Warning("{}: line 1: the header must start with \"Term\" followed by language codes; table ignored", source);
        return false;
    }
    const std::vector<std::string>& header = records[0].fields;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& row = records[r];
        const std::string& term = row.fields[0];
        if (term.empty()) {
            log.Warning("{}: line {}: empty term; row ignored", source, row.line);
            continue;
        }
        // The row is still used for the columns it shares with the header: under Term,en,fr a row
        // with two fields sets only en.
        if (row.fields.size() != header.size())
            log.Info("{}: line {}: term \"{}\" has {} fields, the header has {}", source, row.line, term,
                     row.fields.size(), header.size());
        if (terms_.find(term) != terms_.end())
            log.Info("{}: line {}: term \"{}\" is defined again; this row replaces the earlier one", source, row.line,
                     term);
        auto& cells = terms_[term];
        // A repeated term replaces the whole row, so a language given only in the earlier row is
        // gone.
        cells.clear();
        for (std::size_t c = 1; c < header.size() && c < row.fields.size(); ++c)
            if (!row.fields[c].empty()) cells[header[c]] = row.fields[c];
    }
    return true;
}

void TermTable::LoadFolder(const std::filesystem::path& folder, Log& log) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".csv") files.push_back(entry.path());
    if (ec) {
        log.Warning("Localization: cannot read the term tables in {}: {}", folder.string(), ec.message());
        return;
    }
    // Directory order is unspecified; sorting makes it predictable which file wins when two define
    // the same term.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string text, error;
        if (FileReader::Read(file, text, error, kSizeLimit)) {
            Parse(text, file.string(), log);
        } else {
            log.Warning("{}; table ignored", error);
        }
    }
}

void TermTable::Check(std::string_view text, const std::string& source, std::vector<std::string>& problems,
                      std::map<std::string, std::string>& seen) {
    if (std::size_t bad = 0; !IsUtf8(text, &bad)) {
        auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n');
        problems.push_back(fmt::format("{}: line {}: not UTF-8 text (byte {})", source, line,
                                       PrintableText(text.substr(bad, 1))));
        return;
    }
    std::vector<Record> records;
    std::string error;
    if (!SplitCsv(text, records, error)) {
        problems.push_back(fmt::format("{}: {}", source, error));
        return;
    }
    if (records.empty() || records[0].fields.empty() || records[0].fields[0] != "Term") {
        problems.push_back(fmt::format("{}: line 1: the header must start with \"Term\" followed by language codes",
                                       source));
        return;
    }
    const std::vector<std::string>& header = records[0].fields;
    if (header.size() < 2) problems.push_back(fmt::format("{}: line 1: the header names no language", source));
    std::set<std::string, std::less<>> languages;
    for (std::size_t c = 1; c < header.size(); ++c) {
        // The index starts at 0 and the message counts from 1, so index 1 is reported as column 2.
        if (header[c].empty())
            problems.push_back(fmt::format("{}: line 1: column {} has no language code", source, c + 1));
        else if (!languages.insert(header[c]).second)
            problems.push_back(fmt::format("{}: line 1: language \"{}\" has two columns", source, header[c]));
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& row = records[r];
        const std::string& term = row.fields[0];
        if (term.empty()) {
            problems.push_back(fmt::format("{}: line {}: empty term", source, row.line));
            continue;
        }
        if (row.fields.size() != header.size())
            problems.push_back(fmt::format("{}: line {}: term \"{}\" has {} fields, the header has {}", source,
                                           row.line, PrintableText(term), row.fields.size(), header.size()));
        const std::string here = fmt::format("{}: line {}", source, row.line);
        // Keeps the first place a term was seen, so a third definition still points to the first.
        // Passing the same map for several texts finds duplicates between them as well.
        auto [earlier, added] = seen.try_emplace(term, here);
        if (!added)
            problems.push_back(fmt::format("{}: term \"{}\" is defined again (first at {})", here,
                                           PrintableText(term), earlier->second));
    }
}

// The pointer leads into terms_, so it must not be kept past a Parse that replaces the term or
// past the table itself.
const std::string* TermTable::Find(std::string_view term, std::string_view language) const {
    auto row = terms_.find(term);
    if (row == terms_.end()) return nullptr;
    auto cell = row->second.find(language);
    return cell == row->second.end() ? nullptr : &cell->second;
}

}  // namespace host

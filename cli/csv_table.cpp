/*
 * Converts the transmitter records of a SiteConfig to and from CSV text. Export writes the header,
 * then one CRLF-ended row per present record. Import strips a UTF-8 byte order mark, splits the
 * text into rows with CsvReader, and checks the first row against the header. Each further row
 * goes to readRecord, which checks all five fields and stores the record only if that row added no
 * problems. Problems from every stage go into one list, so a single ConfigError names every bad
 * row, and base is returned only when the list stays empty.
 */
#include "cli/csv_table.h"

#include <charconv>
#include <optional>
#include <set>
#include <vector>

namespace telvora::cli {
namespace {

using config::shortQuote;

// A value is quoted only when it holds a comma, quote or line end, and each quote inside is
// doubled: say "hi" becomes "say ""hi""", while Nine comes back unchanged.
std::string csvField(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
    std::string quoted = "\"";
    for (const char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

struct Row {
    int line = 0;  // where the row starts, counted from 1
    std::vector<std::string> fields;
};

// Splits RFC 4180 text into rows; a quoted field may hold commas, quotes ("") and line ends.
class CsvReader {
public:
    // text_ is a string_view, so the text must outlive the reader.
    explicit CsvReader(std::string_view text) : text_(text) {}

    // Reads until the text ends, the row cap is reached or a row fails to parse; in the last two
    // cases the rows read so far are still returned, and the problem is added.
    std::vector<Row> rows(std::vector<std::string>& problems) {
        std::vector<Row> rows;
        while (pos_ < text_.size()) {
            // The cap is checked before a row is read, so at most kMaxRows rows come back, and the
            // message names the line of the first row past the limit.
            if (rows.size() == kMaxRows) {
                problems.push_back("line " + std::to_string(line_) + ": more rows than the header and one for each of the " +
                                   std::to_string(config::kTransmitterCount) + " IDs");
                return rows;
            }
            // The start line is taken before readRow, because a quoted field holding line ends
            // moves line_ on while the row is read.
            Row row{line_, {}};
            if (!readRow(row.fields)) {
                problems.push_back("line " + std::to_string(row.line) + ": " + error_);
                return rows;  // quoting is lost: nothing after it can be trusted
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    // The header, a row for each ID and a blank last line: reading stops beyond them, so a
    // file of a million blank lines costs no more than a good one.
    static constexpr std::size_t kMaxRows = config::kTransmitterCount + 2;

    // One field per pass; the character after it decides the rest: a comma continues the row,
    // while CR, LF or CRLF ends it and advances line_. An empty line therefore yields a row with a
    // single empty field.
    bool readRow(std::vector<std::string>& fields) {
        for (;;) {
            std::string field;
            // A field counts as quoted only when its first character is a quote.
            if (pos_ < text_.size() && text_[pos_] == '"') {
                if (!readQuoted(field)) return false;
            } else {
                while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r') {
                    if (text_[pos_] == '"') return fail("a quote inside a field that does not start with one");
                    field += text_[pos_++];
                }
            }
            fields.push_back(std::move(field));
            // Text that ends without a line end still closes the row, with line_ left as it is.
            if (pos_ >= text_.size()) return true;
            const char end = text_[pos_++];
            if (end == ',') continue;
            // CRLF is consumed as one line end; a lone CR or LF also ends the row.
            if (end == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            ++line_;
            return true;
        }
    }

    // Entered on the opening quote; it returns with pos_ just past the closing quote, which leaves
    // the separator for readRow.
    bool readQuoted(std::string& field) {
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) return fail("a quoted field is not closed");
            const char c = text_[pos_++];
            if (c == '"') {
                // A doubled quote stands for one quote and does not close the field.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                    continue;
                }
                // After the closing quote only a comma, a line end or the end of the text may
                // follow, so "ab"c fails.
                if (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') {
                    return fail("text after the closing quote of a field");
                }
                return true;
            }
            // Line ends inside a quoted field stay in the value, but they still count in line_ so
            // that later rows report their true line.
            if (c == '\n') ++line_;
            field += c;
        }
    }

    // Keeps the message for rows() to prefix with the line, and returns false so that callers can
    // write return fail(...).
    bool fail(const std::string& what) {
        error_ = what;
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::string error_;
};

// Accepts only text that is entirely a decimal int within [low, high]. from_chars takes no leading
// space or plus sign, so " 4" and "+4" fail, "4x" fails on the end check, and too many digits fail
// on error.
std::optional<int> numberIn(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Lowercases ASCII letters only, so TRUE and False are accepted, while "yes" or an empty field
// give nullopt.
std::optional<bool> flagOf(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return std::nullopt;
}

// One record row; its problems go to problems, led by its line number.
void readRecord(const Row& row, std::set<int>& seen, config::SiteConfig& site, std::vector<std::string>& problems) {
    const std::string at = "line " + std::to_string(row.line) + ": ";
    // With the wrong field count nothing else is checked, because the field positions mean
    // nothing.
    if (row.fields.size() != 5) {
        problems.push_back(at + "has " + std::to_string(row.fields.size()) + " fields, not the 5 of the header");
        return;
    }
    // The record is stored only if this row added no problem, yet every field is still checked, so
    // one row can report several problems.
    const std::size_t before = problems.size();
    const std::optional<int> id = numberIn(row.fields[0], 0, config::kTransmitterCount - 1);
    if (!id) problems.push_back(at + "id: must be a number from 0 to 255, got " + shortQuote(row.fields[0]));
    // The duplicate check runs only for a valid ID. The first row with an ID marks it as seen even
    // if that row fails later, so a repeat is still reported.
    if (id && !seen.insert(*id).second) problems.push_back(at + "id: ID " + std::to_string(*id) + " appears twice");
    const std::optional<bool> disabled = flagOf(row.fields[1]);
    if (!disabled) problems.push_back(at + "disabled: must be 0, 1, true or false, got " + shortQuote(row.fields[1]));
    const std::optional<int> rate = numberIn(row.fields[2], 0, config::kMaxRate);
    if (!rate) problems.push_back(at + "rate: must be a number from 0 to 9, got " + shortQuote(row.fields[2]));
    // Checked only when both fields parse: disabled 1 requires rate 0, and disabled 0 requires a
    // nonzero rate, so "1,4" gets the first message and "0,0" the second.
    if (disabled && rate && *disabled != (*rate == 0)) {
        problems.push_back(at + (*disabled ? "disabled: a disabled transmitter has rate 0, this one has rate " +
                                                 std::to_string(*rate)
                                           : std::string("rate 0 means disabled: set disabled to 1, or a rate of 4 "
                                                         "(slow), 2 (medium) or 1 (fast)")));
    }
    if (!config::isCapcode(row.fields[3])) {
        problems.push_back(at + "capcode: must be seven digits, got " + shortQuote(row.fields[3]));
    }
    const std::optional<std::string> text = config::utf8ToText(row.fields[4]);
    if (!text) {
        problems.push_back(at + "text: holds a character above U+00FF; texts are single bytes");
    } else if (const auto wrong = config::textProblem(*text)) {
        problems.push_back(at + "text: " + *wrong);
    }
    // Here id, rate and text all hold values, because each nullopt above added a problem.
    if (problems.size() == before) {
        site.transmitters[static_cast<std::size_t>(*id)] = config::Transmitter{*rate, row.fields[3], *text};
    }
}

}  // namespace

// Walks the IDs in order and skips empty slots; the disabled column comes from the record's
// disabled(), and the text is converted to UTF-8 before quoting.
std::string exportCsv(const config::SiteConfig& site) {
    std::string csv = std::string(kCsvHeader) + "\r\n";
    for (int id = 0; id < config::kTransmitterCount; ++id) {
        if (const auto& entry = site.transmitters[static_cast<std::size_t>(id)]) {
            csv += std::to_string(id) + "," + (entry->disabled() ? "1" : "0") + "," + std::to_string(entry->rate) +
                   "," + entry->capcode + "," + csvField(config::textToUtf8(entry->text)) + "\r\n";
        }
    }
    return csv;
}

config::SiteConfig importCsv(std::string_view csv, config::SiteConfig base) {
    if (csv.starts_with("\xEF\xBB\xBF")) csv.remove_prefix(3);  // the mark some spreadsheets write first
    std::vector<std::string> problems;
    std::vector<Row> rows = CsvReader(csv).rows(problems);
    // Empty input (after the mark) gives no rows and no reader problem, so the error is thrown at
    // once.
    if (rows.empty() && problems.empty()) throw config::ConfigError("line 1: the header is missing");
    if (!rows.empty()) {
        std::string header;
        // The header is rebuilt by joining the first row's fields with commas, so a quoted header
        // such as "id","disabled",... still matches; its problem is put first in the list.
        for (const std::string& field : rows.front().fields) header += (header.empty() ? "" : ",") + field;
        if (header != kCsvHeader) {
            problems.insert(problems.begin(), "line 1: the header must be \"" + std::string(kCsvHeader) + "\", got " +
                                                  shortQuote(header));
        }
    }
    // Every record of base is cleared; only records from the CSV remain, and the system settings
    // are kept.
    base.transmitters = {};
    std::set<int> seen;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Only a final row made of one empty field is skipped (input ending in two line ends); a
        // blank row anywhere else reaches readRecord and is reported as having 1 field.
        const bool blankLastLine = i + 1 == rows.size() && rows[i].fields.size() == 1 && rows[i].fields[0].empty();
        if (!blankLastLine) readRecord(rows[i], seen, base, problems);
    }
    if (!problems.empty()) throw config::ConfigError(problems);
    return base;
}

}  // namespace telvora::cli

/*
 * Reads and writes the site configuration as JSON text. parseSiteConfig parses through
 * parseDocument, where a JsonPath follows the parser so that a syntax error or an unreadable
 * number names its place and ends the reading at once. A Reader then gathers every later problem
 * without stopping: versionOf settles the version, which decides the allowed keys, and each
 * top-level value and transmitter entry is checked before it is copied into a SiteConfig. Any
 * gathered problem makes the whole call throw one ConfigError listing them all. formatSiteConfig
 * writes the reverse, always as version 1, so its output reads back through the same checks.
 */
#include "config/config_json.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "config/json_path.h"

namespace telvora::config {
namespace {

using nlohmann::json;

// nlohmann's message less its "[json.exception.parse_error.101] " tag, with the token it
// quotes cut short: a broken 10 MB string must not come back whole in the message.
std::string parserMessage(const json::exception& error) {
    std::string message = error.what();
    // The tag is cut only when the message both starts with it and has a "] " to end it, so a
    // message of another shape is kept whole.
    if (const std::size_t tagEnd = message.find("] "); message.starts_with("[json.exception") &&
                                                        tagEnd != std::string::npos) {
        message.erase(0, tagEnd + 2);
    }
    for (const std::string_view lead : {"last read: '", "parsing '"}) {
        const std::size_t start = message.find(lead);
        // The last quote in the message closes the quoted token, even when the token holds quotes
        // of its own.
        const std::size_t end = message.rfind('\'');
        if (start != std::string::npos && end != std::string::npos && end >= start + lead.size()) {
            // `from` is the token's opening quote. For "last read: 'abc'" the text between the two
            // quotes, abc, goes through shortQuote, whose own quotes replace the pair.
            const std::size_t from = start + lead.size() - 1;
            message = message.substr(0, from) + shortQuote(message.substr(from + 1, end - from - 1)) +
                      message.substr(end + 1);
            // Only the first lead found is shortened.
            break;
        }
    }
    return message;
}

json parseDocument(std::string_view text) {
    JsonPath path;
    try {
        // follow always returns true, so no value is dropped; the callback only keeps `path` at
        // the parser's place for the messages below.
        return json::parse(text.begin(), text.end(),
                           [&path](int, json::parse_event_t event, json& parsed) { return path.follow(event, parsed); });
    } catch (const json::out_of_range& error) {
        // The only one the parser raises: a number beyond every range it can hold (1e400).
        throw ConfigError(path.where() + ": the number cannot be read: " + parserMessage(error));
    } catch (const json::exception& error) {
        // Any other parser error reports the last place the path reached, the top level being
        // "document".
        throw ConfigError("not valid JSON (near " + path.where() + "): " + parserMessage(error));
    }
}

// Reads one document, writing down every problem and going on where it can.
class Reader {
public:
    // Each entry is "where: what", in the order the checks ran. An empty list at the end means the
    // document was accepted.
    std::vector<std::string> problems;

    void problem(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }

    // Gives the value only when it is an integer within low..high inclusive; otherwise it records
    // one problem and gives nothing.
    std::optional<std::int64_t> integerIn(const json& value, const std::string& where, std::int64_t low,
                                          std::int64_t high) {
        if (!value.is_number_integer()) {
            problem(where, "must be an integer");
            return std::nullopt;
        }
        // An unsigned value may lie beyond int64_t: compared as unsigned, against a low >= 0.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high) &&
                                    (low <= 0 || value.get<std::uint64_t>() >= static_cast<std::uint64_t>(low))
                              : value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
        if (!fits) {
            problem(where, "must be between " + std::to_string(low) + " and " + std::to_string(high) + ", got " +
                               shortQuote(value.dump()));
            return std::nullopt;
        }
        // Reached only when the value is at most `high`, so reading it as int64_t cannot overflow,
        // even when the parser holds it as unsigned.
        return value.get<std::int64_t>();
    }

    std::optional<std::string> string(const json& value, const std::string& where) {
        if (!value.is_string()) {
            problem(where, "must be a string");
            return std::nullopt;
        }
        return value.get<std::string>();
    }

    std::optional<std::string> capcode(const json& value, const std::string& where) {
        // When the value is not a string, string() has already recorded that, so no second problem
        // is added here.
        std::optional<std::string> text = string(value, where);
        if (text && !isCapcode(*text)) {
            problem(where, "must be seven digits, got " + shortQuote(*text));
            return std::nullopt;
        }
        return text;
    }

    std::optional<std::string> text(const json& value, const std::string& where) {
        const std::optional<std::string> utf8 = string(value, where);
        if (!utf8) return std::nullopt;
        // Each character U+0000..U+00FF becomes one byte.
        std::optional<std::string> bytes = utf8ToText(*utf8);
        if (!bytes) {
            problem(where, "holds a character above U+00FF; texts are single bytes");
            return std::nullopt;
        }
        // Length and byte rules are checked on the bytes, so "Tür" counts as three characters, not
        // four.
        if (const std::optional<std::string> wrong = textProblem(*bytes)) {
            problem(where, *wrong);
            return std::nullopt;
        }
        return bytes;
    }

    // Reports each unknown key, not just the first. The callers shown go on reading whatever this
    // returns.
    bool knownKeys(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
        bool allKnown = true;
        for (const auto& item : object.items()) {
            if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
                problem(where, "unknown key " + shortQuote(item.key()));
                allKnown = false;
            }
        }
        return allKnown;
    }

    // The pointer points into `object`, so it is valid only while `object` lives.
    const json* required(const json& object, const char* key, const std::string& where) {
        const auto it = object.find(key);
        if (it == object.end()) {
            problem(where, std::string("missing key \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }
};

// The format version of a document: 0 for the unversioned files of older simulators.
std::optional<int> versionOf(const json& root, Reader& reader) {
    // "format" may be absent. When present it must be the string kFormatName exactly, and a wrong
    // value ends the check before the version is read.
    if (const auto format = root.find("format"); format != root.end() &&
                                                         (!format->is_string() || format->get<std::string>() != kFormatName)) {
        reader.problem("format", "must be \"" + std::string(kFormatName) + "\", got " + shortQuote(format->dump()));
        return std::nullopt;
    }
    const auto version = root.find("version");
    // Without "version" the document is read as version 0. The version 0 key list then reports a
    // "format" key as unknown.
    if (version == root.end()) return 0;
    // The low bound of 1 rejects an explicit "version": 0.
    const std::optional<std::int64_t> number = reader.integerIn(*version, "version", 1, INT32_MAX);
    if (!number) return std::nullopt;
    if (*number > kFormatVersion) {
        reader.problem("version", "this file is of format version " + std::to_string(*number) +
                                      ", written by a newer program; this one reads versions up to " +
                                      std::to_string(kFormatVersion));
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// An ID or rate that is missing or wrong (its problem is written down).
constexpr int kNoValue = -1;

// Checks one entry of "transmitters". It stores a Transmitter in `config` only when its id, rate,
// capcode and text are all valid, and adds each valid id to `seen`, which the caller shares across
// all entries.
void readTransmitter(const json& item, const std::string& where, int version, std::set<int>& seen,
                     SiteConfig& config, Reader& reader) {
    if (!item.is_object()) {
        reader.problem(where, "must be an object");
        return;
    }
    if (version == 0) {
        // Version 0 has no "disabled" key, so one there is reported as unknown.
        reader.knownKeys(item, where, {"id", "rate", "capcode", "text"});
    } else {
        reader.knownKeys(item, where, {"id", "disabled", "rate", "capcode", "text"});
    }
    // All four keys are looked up before any is checked, so every missing key is reported.
    const json* idValue = reader.required(item, "id", where);
    const json* rateValue = reader.required(item, "rate", where);
    const json* capcodeValue = reader.required(item, "capcode", where);
    const json* textValue = reader.required(item, "text", where);

    // A missing or out-of-range id becomes kNoValue, which also skips the duplicate check below.
    const int id = idValue ? static_cast<int>(reader.integerIn(*idValue, where + ".id", 0, kTransmitterCount - 1)
                                                  .value_or(kNoValue))
                           : kNoValue;
    // insert gives false for an id already seen. The entry is still stored below, but the recorded
    // problem makes the whole parse throw.
    if (id != kNoValue && !seen.insert(id).second) {
        reader.problem(where + ".id", "ID " + std::to_string(id) + " appears twice");
    }
    const int rate =
        rateValue ? static_cast<int>(reader.integerIn(*rateValue, where + ".rate", 0, kMaxRate).value_or(kNoValue))
                  : kNoValue;
    const auto capcode = capcodeValue ? reader.capcode(*capcodeValue, where + ".capcode") : std::nullopt;
    const auto text = textValue ? reader.text(*textValue, where + ".text") : std::nullopt;

    // "disabled" is read only from version 1 on.
    if (const auto disabled = item.find("disabled"); version > 0 && disabled != item.end()) {
        if (!disabled->is_boolean()) {
            reader.problem(where + ".disabled", "must be true or false");
        } else if (rate != kNoValue && disabled->get<bool>() != (rate == 0)) {
            reader.problem(where + ".disabled",
                           disabled->get<bool>() ? "a disabled transmitter has rate 0, this one has rate " +
                                                       std::to_string(rate)
                                                 : "rate 0 means disabled: set \"disabled\" to true, or a rate of "
                                                   "4 (slow), 2 (medium) or 1 (fast)");
        }
    }
    // A partly valid entry stores nothing; its problems are already written down.
    if (id != kNoValue && rate != kNoValue && capcode && text) {
        config.transmitters[static_cast<std::size_t>(id)] = Transmitter{rate, *capcode, *text};
    }
}

}  // namespace

SiteConfig parseSiteConfig(std::string_view text) {
    const json root = parseDocument(text);
    // A document that is not an object has no keys to check, so it ends the reading at once.
    if (!root.is_object()) throw ConfigError("document: the top level must be a JSON object");

    Reader reader;
    const std::optional<int> version = versionOf(root, reader);
    // Nothing else is checked when the version is unknown, since the allowed keys depend on it.
    if (!version) throw ConfigError(reader.problems);
    if (*version == 0) {
        reader.knownKeys(root, "document", {"system_id", "fault_interval", "level1", "level2", "transmitters"});
    } else {
        reader.knownKeys(root, "document",
                         {"format", "version", "system_id", "fault_interval", "level1", "level2", "transmitters"});
    }

    // An absent key keeps its default: 0 for both numbers, kUnsetLevel for both levels and no
    // transmitter records.
    SiteConfig config;
    if (const auto it = root.find("system_id"); it != root.end()) {
        if (const auto value = reader.integerIn(*it, "system_id", 0, kMaxByteValue)) {
            // The cast is exact because integerIn allowed only 0..255.
            config.systemId = static_cast<std::uint8_t>(*value);
        }
    }
    if (const auto it = root.find("fault_interval"); it != root.end()) {
        if (const auto value = reader.integerIn(*it, "fault_interval", 0, kMaxByteValue)) {
            config.faultInterval = static_cast<std::uint8_t>(*value);
        }
    }
    if (const auto it = root.find("level1"); it != root.end()) {
        if (auto value = reader.capcode(*it, "level1")) config.level1 = std::move(*value);
    }
    if (const auto it = root.find("level2"); it != root.end()) {
        if (auto value = reader.capcode(*it, "level2")) config.level2 = std::move(*value);
    }
    if (const auto it = root.find("transmitters"); it != root.end()) {
        if (!it->is_array()) {
            reader.problem("transmitters", "must be an array");
        } else if (it->size() > static_cast<std::size_t>(kTransmitterCount)) {
            // Each ID once: more entries than IDs cannot be a device's records, and reading
            // each would only make problems.
            reader.problem("transmitters", "holds " + std::to_string(it->size()) + " entries, more than the " +
                                               std::to_string(kTransmitterCount) + " IDs");
        } else {
            // Shared by every entry, so a duplicate is found across the whole array.
            std::set<int> seen;
            for (std::size_t i = 0; i < it->size(); ++i) {
                readTransmitter((*it)[i], "transmitters[" + std::to_string(i) + "]", *version, seen, config, reader);
            }
        }
    }
    // Even one problem throws, so a partly read configuration is never returned.
    if (!reader.problems.empty()) throw ConfigError(reader.problems);
    return config;
}

// ordered_json keeps insertion order, so the keys come out in the order written here.
std::string formatSiteConfig(const SiteConfig& config) {
    nlohmann::ordered_json root;
    root["format"] = kFormatName;
    root["version"] = kFormatVersion;
    root["system_id"] = config.systemId;
    root["fault_interval"] = config.faultInterval;
    root["level1"] = config.level1;
    root["level2"] = config.level2;
    root["transmitters"] = nlohmann::ordered_json::array();
    // Walking IDs upward gives ascending order and skips absent records.
    for (int id = 0; id < kTransmitterCount; ++id) {
        if (const auto& entry = config.transmitters[static_cast<std::size_t>(id)]) {
            // "disabled" is derived from the rate, so the written value always passes the
            // agreement check at read time. Each text byte is written as the character of the same
            // code.
            root["transmitters"].push_back({{"id", id},
                                            {"disabled", entry->disabled()},
                                            {"rate", entry->rate},
                                            {"capcode", entry->capcode},
                                            {"text", textToUtf8(entry->text)}});
        }
    }
    // dump(2) gives two-space indentation, and the newline ends the file.
    return root.dump(2) + "\n";
}

}  // namespace telvora::config

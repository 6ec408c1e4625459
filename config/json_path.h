#pragma once
// Where the JSON parser is in a document, as a path ("transmitters[2].rate"), followed through
// the parser's callback. The parser knows no keys when it fails (a number too large to hold,
// a syntax error), so this is how such a message names its place.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace telvora::config {

class JsonPath {
public:
    // Called for every parser event; always keeps the value.
    bool follow(nlohmann::json::parse_event_t event, const nlohmann::json& parsed);
    // The path of the value being read; "document" at the top level. A path of a deeply
    // nested document keeps only its last 80 characters ("...[0][0].rate").
    std::string where() const;

private:
    struct Level {
        bool array = false;
        std::string key;        // object: the key last read
        std::size_t index = 0;  // array: elements finished so far
    };
    void elementDone();

    std::vector<Level> levels_;
};

}  // namespace telvora::config

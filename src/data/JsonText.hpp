#pragma once

#include "data/SafeJson.hpp"

#include <json/json.h>

#include <string>

// The game's one way of turning JSON text into a tree and back: the reader with comments
// allowed and a bounded nesting depth, and the styled (indented) writer. Never throws.
class JsonText {
public:
    // Deepest nesting the reader accepts (the engine's bound for every JSON file it reads).
    static constexpr int kMaxDepth = SafeJson::kMaxDepth;

    // Parses the bytes [begin, end) (NUL bytes included). Returns true when the whole text is
    // valid JSON. On failure `root` holds whatever the parser had built before the error
    // (often a null value). Object members whose name holds a NUL byte are left out, as the
    // styled writer could not write their names back.
    static bool parse(const char* begin, const char* end, Json::Value& root);
    static bool parse(const std::string& text, Json::Value& root);
    // The same, but true only when `root` holds all of the text: valid JSON, in UTF-8 (other
    // bytes in strings are read as they can be, so they would not be written back as they
    // were), with no member left out.
    static bool parseWhole(const char* begin, const char* end, Json::Value& root);

    // Whether [begin, end) is well-formed UTF-8 (no overlong forms, surrogates or code points
    // past U+10FFFF), as JSON text must be.
    static bool isUtf8(const char* begin, const char* end);

    // The styled text of `tree`, byte for byte what Json::StyledWriter produces.
    static std::string styled(const Json::Value& tree);

    // The text of `tree` as strict JSON, indented by two spaces, for readers outside the game
    // (the automation dump): no comments, ASCII only (everything else escaped), a number that
    // is not finite as null.
    static std::string strict(const Json::Value& tree);
    // Parses `text` as strict JSON: one value, no comments, no duplicate member names, nothing
    // after the value. False (and a message in `errors`) otherwise. Never throws.
    static bool parseStrict(const std::string& text, Json::Value& root, std::string& errors);
};

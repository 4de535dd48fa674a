#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

namespace eng {

// Type-checked access to a parsed JSON tree. jsoncpp throws (or asserts) when a value is read
// as the wrong type, indexed by key when it is not an object, or converted to an int it does
// not fit; save files and content come from outside the program, so every read of a tree goes
// through these functions, which answer "not there" instead.
class SafeJson {
public:
    // Deepest nesting the reader accepts. The game's files nest a few levels; the bound keeps
    // a hostile file from exhausting the stack in the recursive reader (and in readers that
    // walk the tree recursively after it).
    static constexpr int kMaxDepth = 100;

    // Parses the bytes [begin, end) as JSON with comments allowed (and not kept), at most
    // kMaxDepth levels deep. Never throws: false, with the reader's message in `errors`, for
    // text that is not JSON or nests deeper; `root` then holds what was built before the error.
    static bool parse(const char* begin, const char* end, Json::Value& root, std::string& errors);

    // The member `key` of `object`; a null value when `object` is not an object or lacks it.
    static const Json::Value& member(const Json::Value& object, const std::string& key);
    // Element `index` of `array`; a null value when `array` is not an array or is too short.
    static const Json::Value& element(const Json::Value& array, int index);
    // The number of elements of an array (0 for anything else), capped at the int range.
    static int size(const Json::Value& array);

    // Converts `value` to a 32-bit int with jsoncpp's usual rules (a real is truncated, a bool
    // is 0 or 1); false, leaving `out` alone, for null, strings, arrays, objects and numbers
    // outside the int range.
    static bool readInt(const Json::Value& value, int& out);
    // The same for a 64-bit int (the day stamps).
    static bool readInt64(const Json::Value& value, std::int64_t& out);
    // The same for a float: numbers and bools; false for a real outside the float range.
    static bool readFloat(const Json::Value& value, float& out);
    // The same for a bool: a bool, or a number (true when non-zero).
    static bool readBool(const Json::Value& value, bool& out);
    // The same for a string: a string, or a number or bool in jsoncpp's text form.
    static bool readString(const Json::Value& value, std::string& out);

    // The readers above with a fallback for values that cannot be converted.
    static int toInt(const Json::Value& value, int fallback);
    static float toFloat(const Json::Value& value, float fallback);
    static bool toBool(const Json::Value& value, bool fallback);
    static std::string toString(const Json::Value& value, const std::string& fallback);

    // Makes `value` an object, replacing whatever else it held, and returns it; so writes can
    // index it by key without throwing.
    static Json::Value& asObject(Json::Value& value);
    // Makes `value` an array, replacing whatever else it held, and returns it.
    static Json::Value& asArray(Json::Value& value);
};

} // namespace eng

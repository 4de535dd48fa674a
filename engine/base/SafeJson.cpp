#include "engine/base/SafeJson.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>

namespace eng {

namespace {

const Json::Value& nullValue()
{
    static const Json::Value null;
    return null;
}

} // namespace

bool SafeJson::parse(const char* begin, const char* end, Json::Value& root, std::string& errors)
{
    root = Json::Value();
    errors.clear();
    try {
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        // Comments are read past but not kept: a kept comment would be written back on the
        // next rewrite of a save file, where the styled writer can comment the next member out.
        builder["collectComments"] = false;
        builder["stackLimit"] = kMaxDepth;
        // A reader keeps parse state, so each call gets its own rather than sharing one.
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        return reader->parse(begin, end, &root, &errors);
    } catch (const std::exception& e) {
        // The reader raises an error instead of returning false when the nesting limit is hit.
        errors = e.what();
        return false;
    }
}

const Json::Value& SafeJson::member(const Json::Value& object, const std::string& key)
{
    if (!object.isObject()) return nullValue();
    const Json::Value* found = object.find(key.data(), key.data() + key.size());
    return found ? *found : nullValue();
}

const Json::Value& SafeJson::element(const Json::Value& array, int index)
{
    if (!array.isArray() || index < 0 || static_cast<Json::ArrayIndex>(index) >= array.size()) {
        return nullValue();
    }
    return array[static_cast<Json::ArrayIndex>(index)];
}

int SafeJson::size(const Json::Value& array)
{
    if (!array.isArray()) return 0;
    Json::ArrayIndex n = array.size();
    return n > static_cast<Json::ArrayIndex>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

namespace {

// Converts a number or a bool to an integer type with jsoncpp's rules: an integer that the
// type holds (`holds`, jsoncpp's own check), a real truncated toward zero when the result lies
// in (low - 1, high), a bool as 0 or 1.
template <typename Int>
bool readInteger(const Json::Value& value, Int& out, bool (Json::Value::*holds)() const, double low, double high)
{
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
        if (!(value.*holds)()) return false;
        out = static_cast<Int>(value.asInt64());
        return true;
    case Json::realValue: {
        // NaN fails both tests.
        const double real = value.asDouble();
        if (!(real > low - 1.0 && real < high)) return false;
        out = static_cast<Int>(real);
        return true;
    }
    case Json::booleanValue:
        out = value.asBool() ? 1 : 0;
        return true;
    default:
        return false;
    }
}

} // namespace

bool SafeJson::readInt(const Json::Value& value, int& out)
{
    return readInteger(value, out, &Json::Value::isInt, -2147483648.0, 2147483648.0);
}

bool SafeJson::readInt64(const Json::Value& value, std::int64_t& out)
{
    // As doubles the ends round to +-2^63, so a real of -2^63 itself is left out: harmless.
    return readInteger(value, out, &Json::Value::isInt64, -9223372036854775808.0, 9223372036854775808.0);
}

bool SafeJson::readFloat(const Json::Value& value, float& out)
{
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue: {
        // Narrowing a double that the float range cannot hold is undefined behaviour.
        double real = value.asDouble();
        if (!(std::fabs(real) <= static_cast<double>(FLT_MAX))) return false;
        out = static_cast<float>(real);
        return true;
    }
    case Json::booleanValue:
        out = value.asBool() ? 1.0f : 0.0f;
        return true;
    default:
        return false;
    }
}

bool SafeJson::readBool(const Json::Value& value, bool& out)
{
    switch (value.type()) {
    case Json::booleanValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        out = value.asBool();
        return true;
    default:
        return false;
    }
}

bool SafeJson::readString(const Json::Value& value, std::string& out)
{
    switch (value.type()) {
    case Json::stringValue:
    case Json::booleanValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        out = value.asString();
        return true;
    default:
        return false;
    }
}

int SafeJson::toInt(const Json::Value& value, int fallback)
{
    int out = fallback;
    return readInt(value, out) ? out : fallback;
}

float SafeJson::toFloat(const Json::Value& value, float fallback)
{
    float out = fallback;
    return readFloat(value, out) ? out : fallback;
}

bool SafeJson::toBool(const Json::Value& value, bool fallback)
{
    bool out = fallback;
    return readBool(value, out) ? out : fallback;
}

std::string SafeJson::toString(const Json::Value& value, const std::string& fallback)
{
    std::string out;
    return readString(value, out) ? out : fallback;
}

Json::Value& SafeJson::asObject(Json::Value& value)
{
    if (!value.isObject()) value = Json::Value(Json::objectValue);
    return value;
}

Json::Value& SafeJson::asArray(Json::Value& value)
{
    if (!value.isArray()) value = Json::Value(Json::arrayValue);
    return value;
}

} // namespace eng

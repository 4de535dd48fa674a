/*
 * Turns parsed JSON values into bounded numbers, bools and strings, substituting the caller's
 * fallback or the nearest limit where a value does not fit. Numeric reads pass through readReal,
 * which checks the type, and then clamp, which checks the range; both report through problem. That
 * appends to one list, m_problems, while m_logged marks how much of it has reached the log. With
 * Echo::KEEP nothing is logged until the owner calls logProblems.
 */
#include "engine/base/ContentReader.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/SafeJson.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

// The longest quote of a value in a problem line.
constexpr std::size_t kQuoteLength = 40;

bool isNumber(const Json::Value& value)
{
    // A bool reads as 0 or 1, as the save files' values do.
    return value.isNumeric() || value.isBool();
}

} // namespace

ContentReader::ContentReader(std::string file, Echo echo) : m_file(std::move(file)), m_echo(echo) {}

void ContentReader::problem(const std::string& member, const std::string& what)
{
    m_problems.push_back(m_file + ": " + member + ": " + what);
    if (m_echo == Echo::LOG) logProblems();
}

void ContentReader::logProblems()
{
    // m_logged moves past each line as it is written, so a later call logs only newer ones; the
    // lines themselves stay in m_problems.
    for (; m_logged < m_problems.size(); ++m_logged) Log::line(m_problems[m_logged]);
}

std::string ContentReader::format(double value)
{
    char text[32];
    // Whole numbers as they are written (1000000000, not 1e+09); others to float precision.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        // NaN, infinities and whole numbers from 1e15 up also come here; a float 0.1 widened to
        // double prints as 0.100000001.
        std::snprintf(text, sizeof text, "%.9g", value);
    }
    return text;
}

std::string ContentReader::quote(const Json::Value& value)
{
    std::string text;
    switch (value.type()) {
    case Json::arrayValue: text = "an array of " + std::to_string(SafeJson::size(value)); break;
    case Json::objectValue: text = "an object"; break;
    case Json::nullValue: text = "null"; break;
    case Json::stringValue: text = "\"" + value.asString() + "\""; break;
    // isDouble holds for integers too, so only a bool gets its text from asString.
    default: text = value.isDouble() ? format(value.asDouble()) : value.asString(); break;
    }
    // A problem line is one line: control bytes (a NUL, a line end) are shown as '?'.
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    // The limit counts bytes, opening quotation mark included: a 50-byte string shows the mark,
    // its first 39 bytes and "...".
    if (text.size() > kQuoteLength) text = text.substr(0, kQuoteLength) + "...";
    return text;
}

double ContentReader::clamp(double value, const std::string& member, double low, double high)
{
    if (value >= low && value <= high) return value;
    const double clamped = value < low ? low : high;  // NaN is no number: it takes the top
    problem(member, format(value) + " is outside " + format(low) + ".." + format(high) + ", " + format(clamped) +
                        " used");
    return clamped;
}

// On entry `out` must hold the fallback, since the problem line prints it; it is unchanged when
// this returns false.
bool ContentReader::readReal(const Json::Value& value, const std::string& member, double& out)
{
    if (value.isNull()) return false;
    if (!isNumber(value)) {
        problem(member, quote(value) + " is not a number, " + format(out) + " used");
        return false;
    }
    out = value.isBool() ? (value.asBool() ? 1.0 : 0.0) : value.asDouble();
    return true;
}

float ContentReader::number(const Json::Value& value, const std::string& member, float fallback)
{
    return number(value, member, fallback, -FLT_MAX, FLT_MAX);
}

float ContentReader::number(const Json::Value& value, const std::string& member, float fallback, float low,
                            float high)
{
    double real = fallback;
    // The fallback is returned as given, not clamped to low..high.
    if (!readReal(value, member, real)) return fallback;
    // A reader takes 1e999 as infinity; it is still outside any range.
    return static_cast<float>(clamp(real, member, low, high));
}

int ContentReader::integer(const Json::Value& value, const std::string& member, int fallback)
{
    return integer(value, member, fallback, INT_MIN, INT_MAX);
}

// Because truncation comes before the range check, 255.9 in 0..255 gives 255 with no problem
// reported.
int ContentReader::integer(const Json::Value& value, const std::string& member, int fallback, int low, int high)
{
    double real = fallback;
    if (!readReal(value, member, real)) return fallback;
    // Truncated toward zero first, as SafeJson::readInt reads a real.
    return static_cast<int>(clamp(std::trunc(real), member, low, high));
}

bool ContentReader::boolean(const Json::Value& value, const std::string& member, bool fallback)
{
    bool out = fallback;
    if (value.isNull() || SafeJson::readBool(value, out)) return out;
    problem(member, quote(value) + " is not true or false, " + (fallback ? "true" : "false") + " used");
    return fallback;
}

std::string ContentReader::string(const Json::Value& value, const std::string& member, const std::string& fallback)
{
    std::string out;
    if (value.isNull()) return fallback;
    // A number or bool reads as its text, as the save files' values do.
    if (SafeJson::readString(value, out)) return out;
    problem(member, quote(value) + " is not a string, \"" + fallback + "\" used");
    return fallback;
}

bool ContentReader::numbers(const Json::Value& value, const std::string& member, float* out, int count, float low,
                            float high)
{
    if (value.isNull()) return true;
    // SafeJson::size is 0 for a non-array, so isArray is what rejects one when `count` is 0.
    if (SafeJson::size(value) != count || !value.isArray()) {
        problem(member, quote(value) + " is not an array of " + std::to_string(count) + " numbers, left as it was");
        return false;
    }
    // Each element falls back to its own slot: with 0..10 allowed, [1, "x", 3] read over {0, 5, 0}
    // leaves {1, 5, 3}, reports element 1 and still returns true.
    for (int i = 0; i < count; ++i) {
        const Json::Value& element = SafeJson::element(value, i);
        const std::string name = member + "[" + std::to_string(i) + "]";
        // number() takes null as absent and stays silent, so a null inside an array has to be
        // reported here.
        if (element.isNull()) {
            problem(name, "null is not a number, " + format(out[i]) + " used");
        } else {
            out[i] = number(element, name, out[i], low, high);
        }
    }
    return true;
}

} // namespace eng

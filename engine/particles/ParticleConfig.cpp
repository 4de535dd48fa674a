/*
 * Turns the text of a property list into the fields of a ParticleConfig. The dictionary is first
 * gathered into a map by key, then one typed read per field looks its key up, checks the kind and
 * clamps numbers. A field whose key is absent or unusable is not written, so it keeps what it held
 * before the parse, and a problem message can quote that value as the one used. Only a missing
 * file or a text that is not XML with the dictionary makes loading fail; a bad value is just
 * reported to the ContentReader.
 */
#include "engine/particles/ParticleConfig.hpp"

#include "engine/base/ContentReader.hpp"
#include "engine/base/FileUtils.hpp"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace eng {

namespace {

// One value of the dictionary; `kind` tells which of the other members holds it. The booleans of a
// property list are stored as the numbers 1 and 0.
struct PlistValue {
    enum class Kind { NUMBER, STRING, NUMBERS } kind = Kind::NUMBER;
    double number = 0;
    std::string text;
    std::vector<double> numbers;

    // What the value is, as a problem line says it.
    const char* what() const
    {
        switch (kind) {
        case Kind::NUMBER: return "a number";
        case Kind::STRING: return "a string";
        case Kind::NUMBERS: return "an array";
        }
        return "";
    }
};

bool readNumber(const tinyxml2::XMLElement* element, double& out)
{
    std::string tag = element->Name();
    if (tag == "true" || tag == "false") {
        out = tag == "true" ? 1.0 : 0.0;
        return true;
    }
    if (tag != "real" && tag != "integer") return false;
    const char* text = element->GetText();
    if (!text) return false;
    char* end = nullptr;
    // The whole text must be a number: strtod stops at the first character it cannot use, so "12 "
    // passes once the space is skipped, while "12px" fails.
    out = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
    // strtod also accepts "inf" and "nan" and returns infinity on overflow, as for 1e999, hence
    // the finite check. `out` may have been changed even when this returns false.
    return end && *end == '\0' && std::isfinite(out);
}

// Numbers stay far inside what the float arithmetic of a system holds.
constexpr double kHuge = 1e7;

// The values of the top-level dictionary by key. A key without a value, a value that is not
// a string, a number or an array of numbers, or an element that is no <key> is a problem and
// left out: its key keeps its default.
std::map<std::string, PlistValue> readDict(const tinyxml2::XMLElement* dict, ContentReader& reader)
{
    std::map<std::string, PlistValue> values;
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::string(key->Name()) != "key" || !key->GetText()) {
            reader.problem(std::string("<") + key->Name() + ">", "is not a <key> with a name, left out");
            continue;
        }
        const std::string name = key->GetText();
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        // With two keys in a row the loop has not moved on yet, so its next turn reads the second
        // as a key of its own: key a, key b, value 5 reports a and gives b the 5.
        if (!value || std::string(value->Name()) == "key") {
            reader.problem(name, "has no value, its default used");
            continue;
        }
        // Stepping onto the value before it is checked makes the loop go on after it; otherwise a
        // rejected value would be reported a second time as a stray element.
        key = value;
        PlistValue parsed;
        const std::string tag = value->Name();
        if (tag == "string") {
            parsed.kind = PlistValue::Kind::STRING;
            parsed.text = value->GetText() ? value->GetText() : "";
        } else if (tag == "array") {
            parsed.kind = PlistValue::Kind::NUMBERS;
            bool numbers = true;
            for (const tinyxml2::XMLElement* item = value->FirstChildElement(); item; item = item->NextSiblingElement()) {
                double number = 0;
                numbers = numbers && readNumber(item, number);
                parsed.numbers.push_back(number);
            }
            if (!numbers) {
                reader.problem(name, "the array holds something other than numbers, its default used");
                continue;
            }
        } else if (!readNumber(value, parsed.number)) {
            if (tag == "real" || tag == "integer") {
                reader.problem(name, "\"" + std::string(value->GetText() ? value->GetText() : "") +
                                         "\" is not a number, its default used");
            } else {
                reader.problem(name, "<" + tag + "> is not a number, a string or an array of numbers, its default used");
            }
            continue;
        }
        // A repeated key replaces the earlier value; if the repeat is rejected, the earlier one
        // stands.
        values[name] = std::move(parsed);
    }
    return values;
}

// Writes single fields from the gathered values. It keeps references to the map and the
// ContentReader, so both must outlive it.
class Reader {
public:
    Reader(const std::map<std::string, PlistValue>& values, ContentReader& reader) : m_values(values), m_reader(reader)
    {
    }

    void number(const char* key, float& out, double low = -kHuge, double high = kHuge)
    {
        const PlistValue* found = find(key, out);
        if (found) out = static_cast<float>(m_reader.clamp(found->number, key, low, high));
    }
    void integer(const char* key, int& out, int low, int high)
    {
        const PlistValue* found = find(key, out);
        // Truncated toward zero, then clamped, so the cast to int cannot overflow: with a range of
        // 0 to 100000, 12.9 gives 12 and 1e12 gives 100000.
        if (found) out = static_cast<int>(m_reader.clamp(std::trunc(found->number), key, low, high));
    }
    void text(const char* key, std::string& out)
    {
        auto found = m_values.find(key);
        if (found == m_values.end()) return;
        if (found->second.kind != PlistValue::Kind::STRING) {
            m_reader.problem(key, std::string(found->second.what()) + " is not a string, \"" + out + "\" used");
            return;
        }
        out = found->second.text;
    }
    void color(const char* key, ParticleConfig::Color& out)
    {
        auto found = m_values.find(key);
        if (found == m_values.end()) return;
        const std::vector<double>& n = found->second.numbers;
        // A colour is taken whole or not at all: an array of three numbers leaves all four
        // channels alone.
        if (found->second.kind != PlistValue::Kind::NUMBERS || n.size() != 4) {
            m_reader.problem(key, std::string(found->second.what()) +
                                      " is not an array of four numbers r, g, b, a, its default used");
            return;
        }
        float* channels[4] = {&out.r, &out.g, &out.b, &out.a};
        for (int i = 0; i < 4; ++i) {
            *channels[i] = static_cast<float>(m_reader.clamp(n[static_cast<std::size_t>(i)],
                                                             std::string(key) + "[" + std::to_string(i) + "]", 0, 1));
        }
    }

private:
    // The number value of `key`; null when there is none (a problem when it is no number).
    template <typename T>
    const PlistValue* find(const char* key, const T& fallback)
    {
        // `fallback` is the field's present value and serves only the message; an absent key is no
        // problem and gives null silently.
        auto found = m_values.find(key);
        if (found == m_values.end()) return nullptr;
        if (found->second.kind != PlistValue::Kind::NUMBER) {
            m_reader.problem(key, std::string(found->second.what()) + " is not a number, " +
                                      ContentReader::format(fallback) + " used");
            return nullptr;
        }
        return &found->second;
    }

    const std::map<std::string, PlistValue>& m_values;
    ContentReader& m_reader;
};

} // namespace

bool ParticleConfig::parse(const std::string& text, std::string& error)
{
    ContentReader reader("(text)");
    return parse(text, reader, error);
}

bool ParticleConfig::parse(const std::string& text, ContentReader& reader, std::string& error)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not XML: ") + (document.ErrorStr() ? document.ErrorStr() : "");
        return false;
    }
    const tinyxml2::XMLElement* plist = document.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    // Both failures return before the first field is written, so the config is unchanged when
    // parse gives false.
    if (!dict) {
        error = "no <plist><dict>";
        return false;
    }
    const std::map<std::string, PlistValue> values = readDict(dict, reader);

    Reader r(values, reader);
    r.text("textureFileName", textureFileName);
    // The upper limit also bounds the memory a system reserves at its start.
    r.integer("maxParticles", maxParticles, 0, kMaxParticles);
    r.number("emissionRate", emissionRate, 0, kHuge);
    r.number("duration", duration);
    r.number("life", life);
    r.number("lifeVariance", lifeVariance);
    r.number("speed", speed);
    r.number("speedVariance", speedVariance);
    r.number("angle", angle);
    r.number("angleVariance", angleVariance);
    r.number("gravityX", gravityX);
    r.number("gravityY", gravityY);
    r.number("sourcePositionVarianceX", sourcePositionVarianceX);
    r.number("sourcePositionVarianceY", sourcePositionVarianceY);
    r.color("startColor", startColor);
    r.color("startColorVariance", startColorVariance);
    r.color("endColor", endColor);
    r.color("endColorVariance", endColorVariance);
    r.number("startSize", startSize);
    r.number("startSizeVariance", startSizeVariance);
    r.number("endSize", endSize);
    r.number("endSizeVariance", endSizeVariance);
    r.number("startSpin", startSpin);
    r.number("startSpinVariance", startSpinVariance);
    r.number("endSpin", endSpin);
    r.number("endSpinVariance", endSpinVariance);
    // Checked even when the text has no such key, because a particle's rates of change are divided
    // by its life.
    if (!(life > 0)) {
        reader.problem("life", ContentReader::format(life) + " is not more than 0 seconds, 1 used");
        life = 1;
    }
    return true;
}

bool ParticleConfig::loadFromFile(const std::string& file, std::string& error)
{
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        // ParticleSystem::create compares against this exact text to tell a missing file from a
        // broken one.
        error = "missing";
        return false;
    }
    ContentReader reader(file);
    return parse(FileUtils::getInstance().getStringFromFile(file), reader, error);
}

} // namespace eng

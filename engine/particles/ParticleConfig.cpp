/*
 * Turns property list text into ParticleConfig fields in three stages: tinyxml2 builds the tree,
 * readDict flattens the top-level dictionary into a map of typed values, and a Reader copies the
 * wanted keys into the fields. A key that is absent leaves its field as it was, so the defaults in
 * the struct act as fallbacks. A key nobody asks for is ignored, but its value must still be
 * readable or the whole parse fails. The first failure ends the work, and its message reaches the
 * caller through the shared error string.
 */
#include "engine/particles/ParticleConfig.hpp"

#include "engine/base/FileUtils.hpp"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace eng {

namespace {

// One dictionary value; kind tells which of the other members is meaningful. Booleans have no kind
// of their own and are stored as NUMBER 1 or 0.
struct PlistValue {
    enum class Kind { NUMBER, STRING, NUMBERS } kind = Kind::NUMBER;
    double number = 0;
    std::string text;
    std::vector<double> numbers;
};

// Accepts true, false, real and integer elements. The whole text must be a number apart from
// trailing whitespace: "12 " reads as 12, while "12px" fails because strtod stops at the p. The
// out value may be written even when the result is false, so use it only on success.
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
    out = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
    // strtod also understands "inf" and "nan"; isfinite keeps those out of the config.
    return end && *end == '\0' && std::isfinite(out);
}

// Expects the children to alternate strictly between a key and its value. When a name occurs twice
// the later value wins, and a nested dictionary is rejected as unreadable.
bool readDict(const tinyxml2::XMLElement* dict, std::map<std::string, PlistValue>& values, std::string& error)
{
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::string(key->Name()) != "key" || !key->GetText()) {
            error = "expected a <key> in the dictionary";
            return false;
        }
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        std::string name = key->GetText();
        if (!value) {
            error = "key \"" + name + "\" has no value";
            return false;
        }
        PlistValue parsed;
        std::string tag = value->Name();
        if (tag == "string") {
            parsed.kind = PlistValue::Kind::STRING;
            // GetText returns null for an empty element, and a std::string must not be built from
            // null.
            parsed.text = value->GetText() ? value->GetText() : "";
        } else if (tag == "array") {
            parsed.kind = PlistValue::Kind::NUMBERS;
            for (const tinyxml2::XMLElement* item = value->FirstChildElement(); item; item = item->NextSiblingElement()) {
                double number = 0;
                if (!readNumber(item, number)) {
                    error = "key \"" + name + "\": the array holds something other than numbers";
                    return false;
                }
                parsed.numbers.push_back(number);
            }
        } else if (!readNumber(value, parsed.number)) {
            error = "key \"" + name + "\": unreadable value";
            return false;
        }
        values[name] = std::move(parsed);
        // Steps onto the value, so that the loop's own NextSiblingElement moves on to the next key
        // rather than to this value.
        key = value;
    }
    return true;
}

// Typed access to the parsed map. An absent key counts as success and leaves the output untouched;
// false means the key is there with an unusable value. Only references are kept, so the map and
// the error string must outlive the reader.
class Reader {
public:
    Reader(const std::map<std::string, PlistValue>& values, std::string& error) : m_values(values), m_error(error) {}

    bool number(const char* key, float& out)
    {
        auto found = m_values.find(key);
        if (found == m_values.end()) return true;
        if (found->second.kind != PlistValue::Kind::NUMBER) return fail(key, "is not a number");
        out = static_cast<float>(found->second.number);
        return true;
    }
    bool integer(const char* key, int& out)
    {
        // Starts from the current value, so an absent key passes the default through unchanged:
        // 100 becomes 100.0f and then 100 again.
        float value = static_cast<float>(out);
        if (!number(key, value)) return false;
        // Checked before the cast, because converting a float that does not fit an int is
        // undefined. A fraction within the range is cut off, so 12.7 gives 12.
        if (value < 0 || value > 100000) return fail(key, "is out of range (0..100000)");
        out = static_cast<int>(value);
        return true;
    }
    bool text(const char* key, std::string& out)
    {
        auto found = m_values.find(key);
        if (found == m_values.end()) return true;
        if (found->second.kind != PlistValue::Kind::STRING) return fail(key, "is not a string");
        out = found->second.text;
        return true;
    }
    // Takes exactly four numbers and does not clamp them; ParticleSystem limits colours to 0..1
    // when it draws.
    bool color(const char* key, ParticleConfig::Color& out)
    {
        auto found = m_values.find(key);
        if (found == m_values.end()) return true;
        const std::vector<double>& n = found->second.numbers;
        if (found->second.kind != PlistValue::Kind::NUMBERS || n.size() != 4) return fail(key, "is not [r, g, b, a]");
        out = ParticleConfig::Color{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                                    static_cast<float>(n[3])};
        return true;
    }

private:
    bool fail(const char* key, const char* what)
    {
        m_error = std::string("key \"") + key + "\" " + what;
        return false;
    }
    const std::map<std::string, PlistValue>& m_values;
    std::string& m_error;
};

} // namespace

bool ParticleConfig::parse(const std::string& text, std::string& error)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not XML: ") + (document.ErrorStr() ? document.ErrorStr() : "");
        return false;
    }
    const tinyxml2::XMLElement* plist = document.FirstChildElement("plist");
    // A missing plist element and a missing dict inside it both end as a null dict, with the same
    // message.
    const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!dict) {
        error = "no <plist><dict>";
        return false;
    }
    std::map<std::string, PlistValue> values;
    if (!readDict(dict, values, error)) return false;

    Reader r(values, error);
    // The && chain stops at the first bad key, so the message names that key. Fields before it
    // already hold the new values by then.
    bool ok = r.text("textureFileName", textureFileName) && r.integer("maxParticles", maxParticles) &&
              r.number("emissionRate", emissionRate) && r.number("duration", duration) && r.number("life", life) &&
              r.number("lifeVariance", lifeVariance) && r.number("speed", speed) &&
              r.number("speedVariance", speedVariance) && r.number("angle", angle) &&
              r.number("angleVariance", angleVariance) && r.number("gravityX", gravityX) &&
              r.number("gravityY", gravityY) && r.number("sourcePositionVarianceX", sourcePositionVarianceX) &&
              r.number("sourcePositionVarianceY", sourcePositionVarianceY) && r.color("startColor", startColor) &&
              r.color("startColorVariance", startColorVariance) && r.color("endColor", endColor) &&
              r.color("endColorVariance", endColorVariance) && r.number("startSize", startSize) &&
              r.number("startSizeVariance", startSizeVariance) && r.number("endSize", endSize) &&
              r.number("endSizeVariance", endSizeVariance) && r.number("startSpin", startSpin) &&
              r.number("startSpinVariance", startSpinVariance) && r.number("endSpin", endSpin) &&
              r.number("endSpinVariance", endSpinVariance);
    if (!ok) return false;
    // ParticleSystem divides by the lifetime. This check comes after all fields are stored, so a
    // config refused here has already taken every other value from the text.
    if (life <= 0) {
        error = "key \"life\" must be positive";
        return false;
    }
    return true;
}

bool ParticleConfig::loadFromFile(const std::string& file, std::string& error)
{
    // The path only tells a missing file from a broken one. The exact word "missing" matters:
    // ParticleSystem::create compares against it to choose how to report the failure.
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        error = "missing";
        return false;
    }
    return parse(FileUtils::getInstance().getStringFromFile(file), error);
}

} // namespace eng

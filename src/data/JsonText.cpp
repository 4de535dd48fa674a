#include "data/JsonText.hpp"

#include <cmath>
#include <exception>
#include <memory>

namespace {

// Replaces every value at `depth` (the root is at depth 1) and below by null.
void cutAtDepth(Json::Value& value, int depth)
{
    if (depth >= JsonText::kMaxDepth) {
        value = Json::Value();
        return;
    }
    if (!value.isArray() && !value.isObject()) return;
    for (Json::Value& child : value) cutAtDepth(child, depth + 1);
}

// Drops every object member whose name holds a NUL byte. The styled writer cuts such a name at
// the NUL, so writing the tree back would store the value under another member's name (a
// "score\0x" would come back as "score"). Returns whether any was dropped.
bool dropNamesWithNul(Json::Value& value)
{
    bool dropped = false;
    if (value.isObject()) {
        for (const std::string& name : value.getMemberNames()) {
            if (name.find('\0') != std::string::npos) {
                value.removeMember(name.data(), name.data() + name.size(), nullptr);
                dropped = true;
            }
        }
    }
    if (value.isArray() || value.isObject()) {
        for (Json::Value& child : value) dropped = dropNamesWithNul(child) || dropped;
    }
    return dropped;
}

// The reader's verdict and tree; `dropped` tells whether members were left out of the tree.
bool parseText(const char* begin, const char* end, Json::Value& root, bool& dropped)
{
    std::string errors;
    bool parsed = SafeJson::parse(begin, end, root, errors);
    // Past the nesting limit the reader stops between values, so `root` is a whole tree of what
    // came before, but that tree reaches one level past the limit: cut it back, or writing it
    // out would give a file that cannot be read back in full.
    if (!parsed) cutAtDepth(root, 1);
    dropped = dropNamesWithNul(root);
    return parsed;
}

void nullInfinities(Json::Value& value)
{
    if (value.type() == Json::realValue && std::isinf(value.asDouble())) value = Json::Value();
    if (!value.isArray() && !value.isObject()) return;
    for (Json::Value& child : value) nullInfinities(child);
}

} // namespace

bool JsonText::parse(const char* begin, const char* end, Json::Value& root)
{
    bool dropped = false;
    return parseText(begin, end, root, dropped);
}

bool JsonText::parseWhole(const char* begin, const char* end, Json::Value& root)
{
    bool dropped = false;
    bool parsed = parseText(begin, end, root, dropped);
    return parsed && !dropped && isUtf8(begin, end);
}

bool JsonText::parse(const std::string& text, Json::Value& root)
{
    return parse(text.data(), text.data() + text.size(), root);
}

bool JsonText::isUtf8(const char* begin, const char* end)
{
    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto* stop = reinterpret_cast<const unsigned char*>(end);
    while (p < stop) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // The sequence's length from its lead byte, and the least code point of that length
        // (a shorter one written this long is an overlong form).
        int length = 0;
        unsigned int low = 0;
        if ((c & 0xe0) == 0xc0) {
            length = 2;
            low = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            length = 3;
            low = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            length = 4;
            low = 0x10000;
        } else {
            return false;
        }
        unsigned int code = c & (0x7fu >> length);
        if (stop - p < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3fu);
        }
        if (code < low || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        p += length;
    }
    return true;
}

std::string JsonText::styled(const Json::Value& tree)
{
    // StyledWriter is deprecated in favour of StreamWriterBuilder, whose output differs in
    // whitespace; the save files have always been written in the styled form, so keep it.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    Json::StyledWriter writer;
    return writer.write(tree);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

std::string JsonText::strict(const Json::Value& tree)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    writer["commentStyle"] = "None";
    writer["emitUTF8"] = false;
    writer["useSpecialFloats"] = false;
    writer["enableYAMLCompatibility"] = false;
    writer["dropNullPlaceholders"] = false;
    // The writer spells NaN as null but infinities as 1e+9999, a number no reader can hold.
    Json::Value copy = tree;
    nullInfinities(copy);
    return Json::writeString(writer, copy);
}

bool JsonText::parseStrict(const std::string& text, Json::Value& root, std::string& errors)
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder["stackLimit"] = kMaxDepth + 10;
    root = Json::Value();
    try {
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& e) {
        errors = e.what();
        return false;
    }
}

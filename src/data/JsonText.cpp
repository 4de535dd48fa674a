#include "data/JsonText.hpp"

#include <exception>
#include <memory>

namespace {

std::unique_ptr<Json::CharReader> makeReader()
{
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    // Comments are read past but not kept: a kept comment would be written back on the next
    // rewrite, and the styled writer puts a line-end comment followed by blanks on the same line
    // as the next member, which would comment that member out for good.
    builder["collectComments"] = false;
    builder["stackLimit"] = JsonText::kMaxDepth;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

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
// "score\0x" would come back as "score").
void dropNamesWithNul(Json::Value& value)
{
    if (value.isObject()) {
        for (const std::string& name : value.getMemberNames()) {
            if (name.find('\0') != std::string::npos) {
                value.removeMember(name.data(), name.data() + name.size(), nullptr);
            }
        }
    }
    if (value.isArray() || value.isObject()) {
        for (Json::Value& child : value) dropNamesWithNul(child);
    }
}

} // namespace

bool JsonText::parse(const char* begin, const char* end, Json::Value& root)
{
    root = Json::Value();
    try {
        // A reader keeps parse state, so each call gets its own rather than sharing one.
        const std::unique_ptr<Json::CharReader> reader = makeReader();
        std::string errors;
        bool parsed = reader->parse(begin, end, &root, &errors);
        dropNamesWithNul(root);
        return parsed;
    } catch (const std::exception&) {
        // The reader raises an error instead of returning false when the nesting limit is hit.
        // It does so between values, so `root` is a whole tree of what came before, but that
        // tree reaches one level past the limit: cut it back, or writing it out would give a
        // file that cannot be read back in full.
        cutAtDepth(root, 1);
        dropNamesWithNul(root);
        return false;
    }
}

bool JsonText::parse(const std::string& text, Json::Value& root)
{
    return parse(text.data(), text.data() + text.size(), root);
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

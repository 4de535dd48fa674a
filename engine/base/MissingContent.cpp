/*
 * Passes each report of missing content to the installed handler, or to the debug log while there
 * is none; setting an empty handler brings the log back.
 */
#include "engine/base/MissingContent.hpp"

#include "engine/base/Log.hpp"

namespace eng {

namespace {
MissingContentHandler& handler()
{
    static MissingContentHandler h;
    return h;
}
} // namespace

void setMissingContentHandler(MissingContentHandler h) { handler() = std::move(h); }

void reportMissingContent(const std::string& file, const std::string& neededBy)
{
    if (handler()) {
        handler()(file, neededBy);
    } else {
        Log::write("missing content: \"%s\" (needed by %s)", file.c_str(), neededBy.c_str());
    }
}

} // namespace eng

#pragma once

#include <functional>
#include <string>

namespace eng {

// Content the game names but that is not there (a picture, font, layout or animation file).
// The engine reports each such file once; by default the report goes to the debug log, and a
// program can install a handler (the desktop program stops with a message naming the file).
using MissingContentHandler = std::function<void(const std::string& file, const std::string& neededBy)>;

void setMissingContentHandler(MissingContentHandler handler);
void reportMissingContent(const std::string& file, const std::string& neededBy);

} // namespace eng

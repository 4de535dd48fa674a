#include "data/StrExt.hpp"

std::vector<std::string> StrExt::split(const std::string& text, const std::string& delimiter)
{
    // An empty delimiter matches everywhere without advancing; there is nothing to split on.
    if (delimiter.empty()) return {text};

    std::vector<std::string> pieces;
    const std::string s = text + delimiter;
    std::size_t position = 0;
    while (position < s.size()) {
        std::size_t match = s.find(delimiter, position);
        if (match == std::string::npos) break;
        pieces.push_back(s.substr(position, match - position));
        position = match + delimiter.size();
    }
    return pieces;
}

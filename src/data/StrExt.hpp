#pragma once

#include <string>
#include <vector>

// String helpers.
class StrExt {
public:
    // Splits `text` at every occurrence of `delimiter`, keeping empty pieces: "a--b" on "-"
    // gives "a", "" and "b"; "" gives one empty piece; a trailing delimiter a trailing empty
    // piece. An empty delimiter gives `text` as the only piece.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
};

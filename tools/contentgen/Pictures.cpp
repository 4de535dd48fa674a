#include "Generators.hpp"

namespace contentgen {

bool generatePictures(const std::string& /*out*/) { return true; }
bool generateFonts(const std::string& /*out*/) { return true; }

} // namespace contentgen

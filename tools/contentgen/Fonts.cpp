#include "Generators.hpp"
namespace contentgen { bool generateFonts(const std::string&) { return true; } }

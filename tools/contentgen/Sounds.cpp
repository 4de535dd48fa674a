#include "Generators.hpp"

namespace contentgen {

bool generateSounds(const std::string& /*out*/) { return true; }

} // namespace contentgen

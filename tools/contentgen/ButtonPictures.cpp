#include "PictureSets.hpp"
namespace contentgen { bool drawButtonPictures(const std::string&) { return true; } }

#include "PictureSets.hpp"
namespace contentgen { bool drawBoardPictures(const std::string&) { return true; } }

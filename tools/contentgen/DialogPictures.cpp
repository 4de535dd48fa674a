#include "PictureSets.hpp"
namespace contentgen { bool drawDialogPictures(const std::string&) { return true; } }

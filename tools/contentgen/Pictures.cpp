/*
 * Runs the picture sets one after another into the same folder; the first failure skips the rest
 * and returns false.
 */
#include "Generators.hpp"
#include "PictureSets.hpp"

namespace contentgen {

bool generatePictures(const std::string& out)
{
    return drawBoardPictures(out) && drawCubePictures(out) && drawDialogPictures(out) &&
           drawButtonPictures(out) && drawSpinPictures(out) && drawDailyPictures(out) &&
           drawMenuPictures(out) && drawPropPictures(out) && drawShopPictures(out) &&
           drawThemePictures(out);
}

} // namespace contentgen

#pragma once

// The picture sets that generatePictures draws, one per source file. Each writes its PNGs
// under `out` (the content root's "res" folder) and returns false after printing what failed.

#include "Canvas.hpp"

#include <string>

namespace contentgen {

// Board scene: backgrounds, board panel, cells, tray slot, top bar, splash, title.
bool drawBoardPictures(const std::string& out);

// block/NAME_K_0.png and block/NAME_K.png for the five themes and eight kinds.
bool drawCubePictures(const std::string& out);

// Paints a cube of `theme` ("fruit", "normal", "candy", "cartoon" or "doodle") and `kind`,
// body and overlay, `size` pixels square with its centre at (cx, cy), turned by `angle`
// radians: for the pictures that show cubes (splash, title, menu strip).
void paintCube(Canvas& target, const std::string& theme, int kind, double cx, double cy,
               double size, double angle = 0);

// Draws the game's title word centred on (cx, cy) fitting `maxWidth`: chunky letters in the
// kinds' colours with a dark outline, each turned a little.
void drawTitleWord(Canvas& canvas, double cx, double cy, double maxWidth, double size, bool shadow = true);

// Notices, dialog panels, titles and message pictures.
bool drawDialogPictures(const std::string& out);

// Writes `name`: a dialog panel of w x h with the blue title band across its top (96 high, its
// centre 61 below the top edge).
bool drawDialogPanel(const std::string& out, const std::string& name, int w, int h);

// Writes `name`: a 360 x 70 title word for a dialog's title band.
bool drawTitlePicture(const std::string& out, const std::string& name, const std::string& word);

// The lucky-spin wheel, its rim, hub, pointer and pay button, and the prize's burst of light.
bool drawSpinPictures(const std::string& out);

// The daily sign-in calendar: panel, title, day cards, the day-7 chest, marks, claim button.
bool drawDailyPictures(const std::string& out);

// Buttons, switches, prop icons and the other controls.
bool drawButtonPictures(const std::string& out);

// The start menu's and the game-over menu's buttons, plates and score card.
bool drawMenuPictures(const std::string& out);

// The board's prop count badge and the piece-type select background.
bool drawPropPictures(const std::string& out);

// The coin and prop stores, the coin counter and the relive offer's pay button.
bool drawShopPictures(const std::string& out);

// The theme list: its panel, a card per theme, the use and buy buttons.
bool drawThemePictures(const std::string& out);

// Paints the gold coin (rim, embossed star, glint) centred on (cx, cy) with radius r.
void paintCoin(Canvas& canvas, double cx, double cy, double r);

} // namespace contentgen

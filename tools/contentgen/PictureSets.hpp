#pragma once

// The picture sets that generatePictures draws, one per source file. Each writes its PNGs
// under `out` (the content root's "res" folder) and returns false after printing what failed.

#include <string>

namespace contentgen {

// Board scene: backgrounds, board panel, cells, tray slot, top bar, splash, title.
bool drawBoardPictures(const std::string& out);

// block/NAME_K_0.png and block/NAME_K.png for the five themes and eight kinds.
bool drawCubePictures(const std::string& out);

// Notices, dialog panels, titles and message pictures.
bool drawDialogPictures(const std::string& out);

// Buttons, switches, prop icons and the other controls.
bool drawButtonPictures(const std::string& out);

} // namespace contentgen

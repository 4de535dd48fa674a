#pragma once

#include "data/ThemeType.hpp"

#include <cstdint>

// What the screens draw, loaded by the logo and loading scenes before play so that no frame of
// a screen decodes or uploads a picture. In a run that draws every frame the logo scene switches
// on decoding ahead (eng::Texture2D::setDecodeAhead: a picture decodes on the loader thread as
// soon as it is named) and names what the board's first frame draws; the loading scene names
// everything else every screen draws (its dialogs, the stores, the theme list with every theme's
// cubes and explosion sets, the wheel, the sign-in, the menus), a share each frame, makes the GPU
// copies while it shows, and hands over to the board only when all of it is in. A run that draws
// nothing (headless, screenshots only) names nothing ahead: its pictures decode when first drawn.
namespace GameContent {

// Names the board's pictures (its layouts, cells, tray and the cubes of `theme`).
void loadBoardAhead(ThemeType theme);
// Starts naming what every screen draws (and loading every animation file in the background);
// once a run (again after a Director::shutdown).
void loadScreensAhead();
// A frame's share of the work: the next files named, GPU copies of what has been decoded (once
// a frame while loading).
void loadSome();
// Whether everything has been named, decoded and uploaded and every animation file loaded
// (true at once in a run that names nothing ahead).
bool isLoaded();

// The loading work the game thread has done in frames since the loading scene first handed
// over to the board in this run (all 0 before): what "frame_work" of the state dump reports.
struct FrameWork {
    std::uint64_t decodes = 0;  // pictures decoded, or waited for while the loader decoded them
    std::uint64_t uploads = 0;  // GPU copies made or updated
    long long saves = 0;        // save files written
};
// Called by the loading scene as it hands over: the counting starts (once a run).
void loadingHandedOver();
FrameWork frameWorkSinceLoading();

} // namespace GameContent

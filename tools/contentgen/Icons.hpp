#pragma once

// Pictograms for buttons and switches, drawn as vector shapes so any size stays crisp.

#include <cairo.h>

namespace contentgen {

enum class Icon {
    Pause,   // two upright bars
    Play,    // a right-pointing triangle
    Replay,  // a circular arrow
    Gear,    // a cog wheel
    Close,   // an X
    Note,    // a pair of quavers (music)
    Speaker, // a speaker with sound waves (effects)
    Coin,    // a coin with a star
    Refresh, // two arrows chasing each other round
    Bomb,    // a round bomb with a lit fuse
    Switch,  // two arrows swapping places
    Crown,   // a three-pointed crown
    Video,   // a film camera
    Home,    // a house with a door
    Palette, // a painter's palette with paint dabs
    Wheel,   // a prize wheel of eight slots on its stand
    Cart,    // a shopping cart
    Trophy,  // a cup with handles on a base
    Grid,    // four rounded squares (more games)
    Heart,   // a heart (like)
};

// Paints `icon` centred on (cx, cy), about `size` pixels across, with the context's current
// source (fills and strokes alike, so it can also be painted into a shadow mask). The
// context's line settings and path are changed; save and restore around it if they matter.
void paintIcon(cairo_t* cr, Icon icon, double cx, double cy, double size);

// Paints a diagonal "off" slash across a square of `size` centred on (cx, cy): a red bar with
// a light rim, drawn over a switch's icon.
void paintOffSlash(cairo_t* cr, double cx, double cy, double size);

} // namespace contentgen

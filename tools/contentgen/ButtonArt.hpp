#pragma once

// The pressable look shared by every button: a rounded face with a gradient and a gloss,
// standing on a darker lip that casts a soft shadow. The pressed twin of a button has the
// same picture size; its face sits lower on a thinner lip and is a little darker, so swapping
// the two pictures reads as the button going down.

#include "Box.hpp"
#include "Canvas.hpp"
#include "Icons.hpp"
#include "Rgba.hpp"

#include <functional>
#include <string>

namespace contentgen {

// Room below a button's face taken by its lip and shadow, in pixels.
constexpr double kButtonLip = 6;
constexpr double kButtonShadow = 4;

// Draws a rounded-rectangle button filling `area` (lip and shadow included) and returns the
// box of its face, where the label goes.
Box drawButtonBody(Canvas& canvas, const Box& area, double radius, const Rgba& face,
                   bool pressed);

// Draws a round button of face radius r whose face, when not pressed, is centred on
// (cx, cy); the lip and shadow extend below. Returns the face's centre y.
double drawRoundButtonBody(Canvas& canvas, double cx, double cy, double r, const Rgba& face,
                           bool pressed);

// Paints `icon` in white with a soft darker shadow, as button faces carry it.
void drawButtonIcon(Canvas& canvas, Icon icon, double cx, double cy, double size,
                    const Rgba& face);

// Writes a button picture and its pressed twin, `stem`.png and `stem`_press.png under `out`,
// each drawn on a fresh transparent w x h canvas by `draw(canvas, pressed)`. False after
// printing what failed.
bool savePressablePair(const std::string& out, const std::string& stem, int w, int h,
                       const std::function<void(Canvas&, bool pressed)>& draw);

// Draws a white bold label with an outline in the face's dark tone, centred on (cx, cy),
// shrunk to fit `maxWidth`.
void drawButtonLabel(Canvas& canvas, const std::string& text, double cx, double cy,
                     double size, double maxWidth, const Rgba& face);

} // namespace contentgen

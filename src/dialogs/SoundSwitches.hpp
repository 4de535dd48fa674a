#pragma once

namespace eng::ui {
class Button;
}

// The music and effect switches that the pause and settings dialogs share: the stored
// settings "_music" and "_effect" (a missing key reads as on) and the pictures a switch
// button shows for each state.
namespace SoundSwitches {

// The two pictures of one switch button.
struct Pictures {
    const char* on;
    const char* off;
};

// Whether music, or effects, are stored as on.
bool isMusicOn();
bool isEffectOn();
// Gives the button the on or off picture for its normal, pressed and disabled states.
void setPicture(eng::ui::Button* button, const Pictures& pictures, bool on);
// A press of the music switch: the click; the opposite picture; music off and stored off if it
// was on, else on and stored on.
void toggleMusic(eng::ui::Button* button, const Pictures& pictures);
// The same for the effects. The click plays before the switch, so turning effects off is
// heard and turning them on is silent.
void toggleEffect(eng::ui::Button* button, const Pictures& pictures);

} // namespace SoundSwitches

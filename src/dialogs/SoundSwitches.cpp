/*
 * Reads, flips and shows the stored music and effect settings. Both switches go through one
 * toggle, which takes the settings key and a pair of GameSoundManager functions; the button passed
 * in only receives the new picture.
 */
#include "dialogs/SoundSwitches.hpp"

#include "data/GameConfig.hpp"
#include "data/StoreKeys.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameSoundManager.hpp"

namespace SoundSwitches {

namespace {

// The state to flip comes from the store, not from the button. A missing key reads as on, so a
// first press turns the sound off and stores false. With a null button only the picture change is
// skipped.
void toggle(eng::ui::Button* button, const Pictures& pictures, const char* key, void (*turnOn)(), void (*turnOff)())
{
    GameSoundManager::playButtonEffect();
    GameConfig* config = GameConfig::getInstance();
    bool wasOn = config->getGameUserDefaultBoolForKey(key, true);
    setPicture(button, pictures, !wasOn);
    if (wasOn) {
        turnOff();
    } else {
        turnOn();
    }
    config->setGameUserDefaultBoolForKey(key, !wasOn);
}

} // namespace

bool isMusicOn() { return GameConfig::getInstance()->getGameUserDefaultBoolForKey(StoreKey::kMusic, true); }

bool isEffectOn() { return GameConfig::getInstance()->getGameUserDefaultBoolForKey(StoreKey::kEffect, true); }

void setPicture(eng::ui::Button* button, const Pictures& pictures, bool on)
{
    if (!button) return;
    const char* file = on ? pictures.on : pictures.off;
    button->loadTextures(file, file, file);
}

void toggleMusic(eng::ui::Button* button, const Pictures& pictures)
{
    toggle(button, pictures, StoreKey::kMusic, &GameSoundManager::musicTurnOn, &GameSoundManager::musicTurnOff);
}

void toggleEffect(eng::ui::Button* button, const Pictures& pictures)
{
    toggle(button, pictures, StoreKey::kEffect, &GameSoundManager::effectTurnOn, &GameSoundManager::effectTurnOff);
}

} // namespace SoundSwitches

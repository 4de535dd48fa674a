/*
 * Sends both switches through one private toggle, so music and effects differ only in the key and
 * the pair of sound functions passed to it. No state is kept here: GameConfig is read again at
 * each query and each press.
 */
#include "dialogs/SoundSwitches.hpp"

#include "data/GameConfig.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameSoundManager.hpp"

namespace SoundSwitches {

namespace {

const char* const kMusicKey = "_music";
const char* const kEffectKey = "_effect";

void toggle(eng::ui::Button* button, const Pictures& pictures, const char* key, void (*turnOn)(), void (*turnOff)())
{
    GameSoundManager::playButtonEffect();
    GameConfig* config = GameConfig::getInstance();
    // Read once, before anything changes, so the picture, the call and the stored value agree.
    // With no key stored, wasOn is true: the first press shows the off picture, calls turnOff and
    // stores false.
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

bool isMusicOn() { return GameConfig::getInstance()->getGameUserDefaultBoolForKey(kMusicKey, true); }

bool isEffectOn() { return GameConfig::getInstance()->getGameUserDefaultBoolForKey(kEffectKey, true); }

void setPicture(eng::ui::Button* button, const Pictures& pictures, bool on)
{
    if (!button) return;
    const char* file = on ? pictures.on : pictures.off;
    button->loadTextures(file, file, file);
}

void toggleMusic(eng::ui::Button* button, const Pictures& pictures)
{
    toggle(button, pictures, kMusicKey, &GameSoundManager::musicTurnOn, &GameSoundManager::musicTurnOff);
}

void toggleEffect(eng::ui::Button* button, const Pictures& pictures)
{
    toggle(button, pictures, kEffectKey, &GameSoundManager::effectTurnOn, &GameSoundManager::effectTurnOff);
}

} // namespace SoundSwitches

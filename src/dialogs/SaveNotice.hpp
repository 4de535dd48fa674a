#pragma once

#include "data/GameConfig.hpp"

#include <string>

// What the player is told when an action could not be saved (GameConfig's save-failure
// listener): a short notice over whatever screen is on top of the running scene, saying that
// nothing happened and why. The action itself has already been refused whole.
namespace SaveNotice {

// The notice's text for a refusal.
std::string textOf(const GameConfig::SaveFailure& failure);
// Shows the notice over the running scene (nothing without one).
void show(const GameConfig::SaveFailure& failure);

} // namespace SaveNotice

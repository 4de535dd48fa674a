#pragma once

#include "EconomyFixture.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

class GameShopLayer;
class GameThemeLayer;

namespace testing_support {

// The actions a player's tap saves, each on the screen it is made from: purchases, rewards,
// claims, a relive, a prop used, the coins of a finished game, the game saved on the way to a
// menu. Each is prepared in the test process (the state before and the screen) and made by
// `act` (the tap, and what the host answers), which may run in a child process.
class PlayerActionsFixture : public EconomyFixture {
protected:
    struct Action {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> act;
        // Whether the action spends something the player holds (coins or a prop).
        bool spends = false;
    };
    std::vector<Action> actions();

    // The board fixture, with a refused save shown as the application shows it.
    void SetUp() override;
    void TearDown() override;

    // What the save files hold, as the values the game reads from them (by key or member).
    using State = std::map<std::string, std::string>;
    State onDisk() const;
    // The same values as the game holds them in memory.
    State inMemory() const;

    // A fresh board, engine and writable directory.
    void restart();
    GameShopLayer* openStore(PropType prop);
    void tapThemeBuy(GameThemeLayer* list, ThemeType type);
};

} // namespace testing_support

#pragma once

#include "data/GameData.hpp"
#include "data/GameUserData.hpp"
#include "data/PropType.hpp"

#include <json/json.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The save files an action can change.
enum SaveFileId {
    SAVE_STORE = 0,     // "UserDefualt.dat", the key-value store
    SAVE_PROFILE = 1,   // "UserData.dat", the player profile
    SAVE_SNAPSHOT = 2,  // "GameData.dat", the game in progress
};
inline constexpr int kSaveFileCount = 3;

// Why the save files refused an action.
enum SaveRefusal {
    REFUSAL_NONE = 0,
    // A counter on disk holds less than the action spends (another window spent it).
    REFUSAL_NOT_COVERED,
    // The theme bought is on disk already (another window bought it).
    REFUSAL_OWNED,
};

// One action of the player's as a save: every change it makes to the save files, written as a
// whole by GameConfig::saveAction. Each change is made to what its file holds on disk when it
// is written, under the lock of the save directory, so that two windows of the game never undo
// each other: counters change by the amount (not to a value taken from memory), flags and
// themes are set, the best score only rises. A spend the counter on disk no longer covers
// refuses the whole action, and nothing of it is written.
//
// Changes are plain functions of a file's tree, made again on the game's copy of the file while
// the write is under way; the builder copies every value it is given. Members of a file that a
// change does not name are left as they are.
class SaveAction {
public:
    // A change to one file's tree; an answer other than REFUSAL_NONE refuses the action.
    using Change = std::function<SaveRefusal(Json::Value& tree)>;

    // --- the profile -------------------------------------------------------------------------
    // Adds `amount` (negative to take) to the counter of a kind 0 to 3, the result held between
    // 0 and the int maximum. A kind without a counter changes nothing, but the profile is
    // still written (with the values the game reads from it).
    SaveAction& addProp(PropType kind, int amount);
    // Takes `amount` from the counter of a kind 0 to 3; refused (REFUSAL_NOT_COVERED) when the
    // counter on disk holds less.
    SaveAction& spendProp(PropType kind, int amount);
    // Adds a bought theme; refused (REFUSAL_OWNED) when the profile on disk has it already.
    SaveAction& buyTheme(int theme);

    // --- the key-value store -------------------------------------------------------------------
    SaveAction& setInt(const std::string& key, int value);
    SaveAction& setInt64(const std::string& key, std::int64_t value);
    SaveAction& setBool(const std::string& key, bool value);
    SaveAction& setFloat(const std::string& key, float value);
    SaveAction& setString(const std::string& key, const std::string& value);
    // Stores `value` unless the key holds a larger int already (the best score).
    SaveAction& raiseInt(const std::string& key, int value);
    // Adds one to an int key unless it holds `limit` or more already (a daily count).
    SaveAction& countUp(const std::string& key, int limit);

    // --- the snapshot --------------------------------------------------------------------------
    // Stores the game in progress.
    SaveAction& setGame(const GameData& record);

    // --- the game in play ----------------------------------------------------------------------
    // The action is made in the game on the board (a prop used, a relive paid or earned) and
    // leaves that game as `record`. While a snapshot of the game waits to be resumed ("IsSaveData"
    // true: the app went to the background and came back), GameConfig::saveAction writes
    // `record` as the snapshot, and the best score it reaches, in the same whole save: a launch
    // after a kill then resumes the game as the player paid for it, never the older snapshot
    // with the price gone. With no snapshot waiting, nothing of the game is written.
    SaveAction& leavesGame(const GameData& record);
    // The game the action leaves, or null for an action made outside the game.
    const GameData* gameLeft() const { return m_gameLeft ? &*m_gameLeft : nullptr; }

    // Any change to the file, for what the builders above do not cover.
    SaveAction& change(SaveFileId file, Change change);

    // The changes to a file, in the order they were added.
    const std::vector<Change>& changesTo(SaveFileId file) const { return m_changes[file]; }
    bool touches(SaveFileId file) const { return !m_changes[file].empty(); }
    bool isEmpty() const;
    // The profile counters the action addresses (kinds 0 to 3), in order, for the game's
    // listeners of counts.
    const std::vector<PropType>& addressedProps() const { return m_addressed; }

    // --- the files' trees, as the changes and GameConfig read and write them ------------------
    // The profile the game reads from the tree of "UserData.dat": members that cannot be read
    // read as false or 0 (a negative counter as 0); themes that are no numbers are left out.
    // A tree that holds nothing (null, or no object at the top) gives `whenEmpty`.
    static GameUserData readProfile(const Json::Value& tree, const GameUserData& whenEmpty);
    // Puts the profile members the game knows in the form it writes them (every counter and the
    // flag present, with the values readProfile gives); a tree holding nothing becomes a new
    // player's profile. Every other member stays.
    static void normaliseProfile(Json::Value& tree);
    // The store's member of a store tree, made an object if it is not one.
    static Json::Value& storeOf(Json::Value& tree);

private:
    std::array<std::vector<Change>, kSaveFileCount> m_changes;
    std::vector<PropType> m_addressed;
    std::optional<GameData> m_gameLeft;
};

#pragma once

#include "data/DailyRewardData.hpp"
#include "data/GameData.hpp"
#include "data/GameUserData.hpp"
#include "data/GroupData.hpp"
#include "data/PropType.hpp"
#include "data/SpinRewardData.hpp"
#include "data/StoreData.hpp"
#include "data/ThemeData.hpp"
#include "data/ThemeType.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SaveFile;

// The one place the game's data lives: the key-value store of settings and daily counters
// ("UserDefualt.dat"), the configuration tables read from the five files under "config/", the
// player profile ("UserData.dat") and the snapshot of a game in progress ("GameData.dat").
//
// Everything is synchronous and write-through: every key write and every profile change
// rewrites its file before the call returns, and reads come from memory only while the file on
// disk is unchanged, so a change made by another process (a second window) or by hand is seen
// at the next read. A write never loses a key another process wrote meanwhile (SaveFile). Files
// that are missing, damaged or hold values of the wrong type never make a call fail or throw:
// what cannot be read reads as its default, and the next write keeps what could be read.
//
// GameConfig owns the tables and the profile; accessors hand out copies unless they say
// otherwise. Game-thread only.
class GameConfig {
public:
    // The process-wide instance, created empty on first use and never destroyed.
    static GameConfig* getInstance();

    // --- Key-value store ("UserDefualt.dat", member "UserDefault") ---

    // The value under `key`, or `defaultValue` when the key is missing or cannot be converted
    // (an int read as bool is true when non-zero, a real read as int is truncated; a string or
    // an out-of-range number read as int gives the default).
    int getGameUserDefaultIntForKey(const std::string& key, int defaultValue);
    float getGameUserDefaultFloatForKey(const std::string& key, float defaultValue);
    bool getGameUserDefaultBoolForKey(const std::string& key, bool defaultValue);
    std::string getGameUserDefaultStringForKey(const std::string& key,
                                               const std::string& defaultValue);
    // Stores `value` under `key` (replacing any type it had) and rewrites the file; every other
    // key and member of the file is kept.
    void setGameUserDefaultIntForKey(const std::string& key, int value);
    void setGameUserDefaultFloatForKey(const std::string& key, float value);
    void setGameUserDefaultBoolForKey(const std::string& key, bool value);
    void setGameUserDefaultStringForKey(const std::string& key, const std::string& value);

    // --- Configuration tables ---

    // Reads the profile, then the five tables, in that order.
    void readGameCongfig();
    // Each reader replaces its tables from its file. A file that does not parse is logged
    // ("GroupData.json file parse error!" and so on) and leaves the tables as they were; a
    // missing or empty file empties them. The shop and spin readers parse `text` instead of
    // the file when it is not empty.
    void readCubeGroupData();
    void readShopData(const std::string& text);
    void readSpinRewardData(const std::string& text);
    void readThemeData();
    void readDailyRewardData();

    // The number of shapes.
    int getGroupTypeNum() const;
    // The first shape of that type; a record of zeros with no data when there is none.
    GroupData getGroupDataByType(int type) const;
    // The last classify family that holds the type; empty when none does.
    std::vector<int> getGroupClassifyByType(int type) const;
    // The coin packs (kind 0), in file order. The reference stays owned by GameConfig and is
    // valid until the shop table is read again.
    const std::vector<StoreData>& getCoinDataList() const;
    // The shop rows of that (non-zero) kind, in file order.
    std::vector<StoreData> getPropDataListByType(PropType kind) const;
    // The price of the first row of that kind, truncated toward zero (and held to the int
    // range); 0 when there is none.
    int getPropPrice(PropType kind) const;
    // getPropPrice(PROP_RELIVE_PRICE).
    int getRelivePrice() const;
    // The first coin pack with that id; a record of zeros when there is none.
    StoreData getCoinDataById(int id) const;
    // The themes, in file order; owned by GameConfig, valid until the theme table is re-read.
    const std::vector<ThemeData>& getThemeDataList() const;
    // The first theme row of that type; a record of zeros when there is none.
    ThemeData getThemeDataByType(ThemeType type) const;
    // The first spin slot with that number; zeros and an empty icon when there is none.
    SpinRewardData getSpinRewardData(int slot) const;
    // The first sign-in day with that number; zeros and an empty icon when there is none.
    DailyRewardData getDailyRewardData(int day) const;

    // --- Player profile ("UserData.dat", member "userdata") ---

    // Creates the profile (new-player values) if there is none, then loads the file into it.
    // A missing or unusable file leaves the profile's values; a member that cannot be read
    // reads as false or 0.
    void readUserData();
    // Writes the whole profile to its file; nothing before readUserData.
    void saveUserData();
    // The same as saveUserData.
    void flush();
    // The profile, owned by GameConfig; null before the first readUserData.
    const GameUserData* getGameUserData() const;
    // The counter of coins or a prop (kinds 0 to 3); 0 for any other kind or without profile.
    int getPropNum(PropType kind) const;
    // Adds `delta` to the counter of kinds 0 to 3, holding it between 0 and the int maximum;
    // other kinds change nothing. Saves the profile in every case, then tells the prop
    // listeners when a counter was addressed.
    void addPropNum(PropType kind, int delta);

    // Told with the counter's kind after addPropNum has changed a counter and saved it, so that
    // a screen showing counts (the board's prop buttons) follows every use, purchase and reward
    // made anywhere. A listener may add or remove listeners, itself included.
    using PropListener = std::function<void(PropType kind)>;
    // Registers a listener and returns the id that removes it. GameConfig keeps a copy; the
    // owner of what the listener refers to must remove it before that goes away.
    int addPropListener(PropListener listener);
    // Forgets the listener with that id (an unknown id does nothing).
    void removePropListener(int id);
    // True for theme 1, otherwise whether the theme has been bought.
    bool isBuyTheme(ThemeType theme) const;
    // Records the purchase of a theme and saves the profile; false (and nothing written) for
    // theme 1, for a theme already owned, for a theme outside 1..5, or without a profile.
    // Takes no coins.
    bool buyTheme(ThemeType theme);
    // The theme in use (key "Current_Theme", default 1). A stored value that is no theme is
    // replaced by theme 1, in the file too.
    ThemeType getCurrentThemeType();
    // Stores the theme in use.
    void setCurrentThemeType(ThemeType theme);

    // --- Snapshot of a game in progress ("GameData.dat", member "GameData") ---

    // The stored snapshot; all zeros when the file is missing or unreadable, unreadable values
    // as 0. Never null; the caller owns the record.
    std::unique_ptr<GameData> getGameData();
    // Writes `record` into the snapshot file, keeping every member of the file it does not set.
    void saveGameData(const GameData& record);

    // Test hook only: forgets the profile and empties every table, as at process start.
    // The game never calls it.
    void resetForTests();

private:
    GameConfig();
    ~GameConfig();

    // The three save files, each held in memory while it is unchanged on disk.
    std::unique_ptr<SaveFile> m_storeFile;
    std::unique_ptr<SaveFile> m_profileFile;
    std::unique_ptr<SaveFile> m_snapshotFile;
    std::unique_ptr<GameUserData> m_profile;
    std::vector<GroupData> m_groups;
    std::vector<std::vector<int>> m_classify;
    std::vector<StoreData> m_coinList;
    std::vector<StoreData> m_propList;
    std::vector<ThemeData> m_themes;
    std::vector<SpinRewardData> m_spinRewards;
    std::vector<DailyRewardData> m_dailyRewards;
    std::vector<std::pair<int, PropListener>> m_propListeners;
    int m_nextPropListener = 1;
};

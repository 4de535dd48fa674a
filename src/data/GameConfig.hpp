#pragma once

#include "data/DailyRewardData.hpp"
#include "data/GameData.hpp"
#include "data/GameUserData.hpp"
#include "data/GroupData.hpp"
#include "data/PropType.hpp"
#include "data/SaveAction.hpp"
#include "data/SpinRewardData.hpp"
#include "data/StoreData.hpp"
#include "data/ThemeData.hpp"
#include "data/ThemeType.hpp"

#include <cstdint>
#include <deque>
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
// Every change of the save files is an action (SaveAction): a purchase, a reward, a claim, a
// prop used, a key set. saveAction writes it whole, one write per file it changes, each change
// made to what the file holds on disk at that moment under the save directory's lock, so that
// a second window never undoes it and a process stopped at any moment leaves all of it or none
// (SaveWriter). The writes are made by the save writer's thread (SaveQueue): the game thread
// waits for one at most 10 ms, and past that the action counts as granted and its write goes
// on in the background, in order; finishSaves waits for what is still under way. An action is
// refused only when the files on disk refuse it or the system refuses the write; nothing of it
// happens then, and the save-failure listener is told.
//
// Reads come from memory while the file on disk is unchanged, so a change made by another
// process or by hand is seen at the next read; the profile is read again from every save that
// changes it. Files that are missing, damaged or hold values of the wrong type never make a
// call fail or throw: what cannot be read reads as its default, and the next write keeps what
// could be read (and a copy of the file: SaveFileIo::keepCopy).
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
    // The same for a 64-bit value (the day stamps; a file that holds them as 32-bit reads as well).
    std::int64_t getGameUserDefaultInt64ForKey(const std::string& key, std::int64_t defaultValue);
    float getGameUserDefaultFloatForKey(const std::string& key, float defaultValue);
    bool getGameUserDefaultBoolForKey(const std::string& key, bool defaultValue);
    std::string getGameUserDefaultStringForKey(const std::string& key,
                                               const std::string& defaultValue);
    // Stores `value` under `key` (replacing any type it had) as one action; every other key and
    // member of the file is kept.
    void setGameUserDefaultIntForKey(const std::string& key, int value);
    void setGameUserDefaultInt64ForKey(const std::string& key, std::int64_t value);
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
    // reads as false or 0. At launch (every call) it first finishes a save that a stopped
    // process left half done, and removes the temporary files that stopped writers left.
    void readUserData();
    // Writes the profile file as an action that changes no value: the file then holds every
    // member the game reads, in the form it writes them (a new player's values when there is
    // no file). Nothing before readUserData.
    void saveUserData();
    // The same as saveUserData.
    void flush();
    // The profile, owned by GameConfig; null before the first readUserData.
    const GameUserData* getGameUserData() const;
    // The counter of coins or a prop (kinds 0 to 3); 0 for any other kind or without profile.
    int getPropNum(PropType kind) const;
    // Adds `delta` to the counter of kinds 0 to 3, holding it between 0 and the int maximum;
    // other kinds change nothing. Saves the profile in every case (an action of its own), then
    // tells the prop listeners when a counter was addressed. Nothing before readUserData.
    void addPropNum(PropType kind, int delta);

    // Told with the counter's kind after an action that addresses a counter has been granted
    // (and after a save under way that addressed it turned out refused), so that a screen
    // showing counts (the board's prop buttons) follows every use, purchase and reward made
    // anywhere. A listener may add or remove listeners, itself included.
    using PropListener = std::function<void(PropType kind)>;
    // Registers a listener and returns the id that removes it. GameConfig keeps a copy; the
    // owner of what the listener refers to must remove it before that goes away.
    int addPropListener(PropListener listener);
    // Forgets the listener with that id (an unknown id does nothing).
    void removePropListener(int id);
    // True for theme 1, otherwise whether the theme has been bought.
    bool isBuyTheme(ThemeType theme) const;
    // Records the purchase of a theme and saves the profile; false (and nothing written) for
    // theme 1, for a theme already owned, for a theme outside 1..5, or without a profile, and
    // false when the save is refused. Takes no coins (a purchase with coins is one action:
    // SaveAction::spendProp and SaveAction::buyTheme).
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

    // --- Saves as whole actions ----------------------------------------------------------------

    // Saves every change of the action as one whole (see the class comment). True when the
    // action is granted: written, or still being written behind a slow disk or another
    // process's lock (it shows in every read from now on and is never lost). False when it is
    // refused: a spend the counter on disk no longer covers, a theme bought already, or the
    // system refusing a write (no space, no permission, a directory in the way); nothing of it
    // has happened then, in memory or on disk, the log says why and the save-failure listener
    // is told. The profile in memory is read again from what the save leaves on disk.
    // An action made in the game on the board (SaveAction::leavesGame) also stores the game it
    // leaves while a snapshot of that game waits to be resumed, as part of the same whole.
    bool saveAction(const SaveAction& action);

    // Waits at most `seconds` until every save under way is written (or refused: the listener
    // is told); whether all are. Before the app goes to the background, before it exits, and
    // before anything reads the files from outside (a dump).
    bool finishSaves(double seconds);
    // How long the app waits for its saves when it goes to the background and when it exits.
    static constexpr double kFinishSavesSeconds = 3.0;

    // Why an action was refused: refusal is REFUSAL_NONE when the system refused the write.
    struct SaveFailure {
        SaveRefusal refusal = REFUSAL_NONE;
        std::string why;
    };
    // Told on the game thread of every refused action (the game shows a notice). One listener;
    // null removes it.
    using SaveFailureListener = std::function<void(const SaveFailure& failure)>;
    void setSaveFailureListener(SaveFailureListener listener);

    // Test hook only: forgets the profile and empties every table, as at process start.
    // The game never calls it.
    void resetForTests();

private:
    GameConfig();
    ~GameConfig();

    // A save of this process under way, in the order handed in.
    struct SaveUnderWay {
        std::uint64_t ticket = 0;
        bool files[kSaveFileCount] = {};
        std::vector<PropType> props;
        // The game went on without waiting for it (its outcome comes later).
        bool detached = false;
    };
    // Hands the action's changes to the save writer and waits for them as saveAction says.
    bool submitAction(const SaveAction& action);
    // Takes in the outcomes of the saves that are done, in order. Returns the outcome's status
    // for `ticket` when that one was among them.
    bool collectSaves(std::uint64_t ticket = 0, bool* granted = nullptr);
    // The profile in memory from the profile file as the game sees it.
    void reloadProfile();
    void tellPropListeners(const std::vector<PropType>& kinds);
    SaveFile& file(SaveFileId id) { return *m_files[id]; }

    // The three save files, each held in memory while it is unchanged on disk.
    std::unique_ptr<SaveFile> m_files[kSaveFileCount];
    std::unique_ptr<GameUserData> m_profile;
    std::deque<SaveUnderWay> m_underWay;
    SaveFailureListener m_saveFailureListener;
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

// Feeds arbitrary bytes to the readers of the three save files, as each of them in turn, then
// lets the game write each file back and checks that nothing readable was lost on the way, and
// that the automation dump of the files is strict JSON whatever they hold.
#include "FuzzCheck.hpp"
#include "FuzzDirectory.hpp"

#include "data/GameConfig.hpp"
#include "data/SaveFileIo.hpp"
#include "data/SaveQueue.hpp"
#include "data/GameSaveData.hpp"
#include "data/JsonText.hpp"
#include "data/SaveFileDump.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool isAscii(const std::string& name)
{
    for (char c : name) {
        // Where plain char is signed, bytes from 0x80 up are negative and would pass as ASCII
        // without the cast.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The top-level member names of a save file that its next write must keep. Names with bytes
// above ASCII are left out: the styled writer escapes them, so they may come back changed.
std::vector<std::string> keptNames(const char* fileName, const char* rewritten)
{
    Json::Value tree = GameSaveData::readJsonData(FuzzDirectory::path(), fileName, false);
    std::vector<std::string> names;
    // Input that is not a JSON object has no members to keep, and asking such a value for member
    // names is an error in JsonCpp.
    if (!tree.isObject()) return names;
    for (const std::string& name : tree.getMemberNames()) {
        // `rewritten` is the member the game replaces itself, so it is not counted among those to
        // be kept.
        if (isAscii(name) && name != rewritten) names.push_back(name);
    }
    return names;
}

void checkNamesKept(const std::vector<std::string>& names, const char* fileName)
{
    Json::Value tree = GameSaveData::readJsonData(FuzzDirectory::path(), fileName, false);
    // Only the presence of each name is checked, not its value.
    for (const std::string& name : names) fuzzCheck(tree.isMember(name), "a write keeps the file's members");
}

void store(GameConfig& config)
{
    std::vector<std::string> names = keptNames("UserDefualt.dat", "UserDefault");
    // The reads before and after the set use the same defaults, so a missing key compares equal:
    // without "Best_Score" both give -1.
    const int best = config.getGameUserDefaultIntForKey("Best_Score", -1);
    const bool music = config.getGameUserDefaultBoolForKey("_music", true);
    const float volume = config.getGameUserDefaultFloatForKey("Volume", 0.5f);
    config.getGameUserDefaultStringForKey("Name", "");

    config.setGameUserDefaultBoolForKey("IsSaveData", true);
    fuzzCheck(config.getGameUserDefaultBoolForKey("IsSaveData", false), "a set reads back");
    fuzzCheck(config.getGameUserDefaultIntForKey("Best_Score", -1) == best, "a set keeps other keys");
    fuzzCheck(config.getGameUserDefaultBoolForKey("_music", true) == music, "a set keeps other keys");
    const float after = config.getGameUserDefaultFloatForKey("Volume", 0.5f);
    // Compares the bits, because with == a NaN read from the file would count as changed even when
    // it came back the same.
    fuzzCheck(std::memcmp(&after, &volume, sizeof after) == 0, "a set keeps other keys");
    checkNamesKept(names, "UserDefualt.dat");
}

void profile(GameConfig& config)
{
    config.resetForTests();
    config.readUserData();
    // A copy, so that the later calls on the config cannot alter the values to compare with.
    const GameUserData before = *config.getGameUserData();
    fuzzCheck(before.coinNum >= 0 && before.refreshNum >= 0 && before.bombNum >= 0 && before.switchNum >= 0,
              "counters are never negative");
    config.addPropNum(PROP_REFRESH, 1);
    config.buyTheme(4);

    // Dropping the state in memory and reading again shows that the two calls above saved their
    // changes themselves; nothing here asks for a save.
    config.resetForTests();
    config.readUserData();
    const GameUserData& after = *config.getGameUserData();
    fuzzCheck(after.isNew == before.isNew && after.coinNum == before.coinNum && after.bombNum == before.bombNum &&
                  after.switchNum == before.switchNum,
              "a save keeps the profile");
    // The sum is made in long long because the file may hold INT_MAX, where adding 1 to an int
    // would overflow. A count of 5 becomes 6, while 2147483647 stays as it is.
    const long long refresh = std::min<long long>(static_cast<long long>(before.refreshNum) + 1, INT_MAX);
    fuzzCheck(after.refreshNum == refresh, "a prop is added and saved");
    std::vector<int> themes = before.themes;
    // Buying a theme already owned must not add it twice: {1, 2} becomes {1, 2, 4}, but {4, 1}
    // stays {4, 1}.
    if (std::find(themes.begin(), themes.end(), 4) == themes.end()) themes.push_back(4);
    fuzzCheck(after.themes == themes, "bought themes are saved in order");
}

void snapshot(GameConfig& config)
{
    std::vector<std::string> names = keptNames("GameData.dat", "GameData");
    // The first read settles what the arbitrary bytes mean as a snapshot; from then on, saving and
    // reading must change nothing.
    std::unique_ptr<GameData> first = config.getGameData();
    config.saveGameData(*first);
    std::unique_ptr<GameData> second = config.getGameData();
    // Comparing raw bytes covers each field without listing it, but padding counts too, and a
    // member that owns memory, such as a string, would break the comparison.
    fuzzCheck(std::memcmp(first.get(), second.get(), sizeof(GameData)) == 0, "a snapshot reads back as saved");
    checkNamesKept(names, "GameData.dat");
}

void dump()
{
    Json::Value files;
    std::string errors;
    fuzzCheck(JsonText::parseStrict(JsonText::strict(SaveFileDump::files()), files, errors),
              "the dump of the files is strict JSON");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    eng::Log::setEchoToStderr(false);
    SaveFileIo::setClock([] { return timespec{0, 0}; });
    // Each save lands before the call that makes it returns, so the checks can read the disk.
    SaveQueue::setWaitLimit(60.0);
    eng::FileUtils::getInstance().setResourceRoot(FuzzDirectory::path());
    eng::FileUtils::getInstance().setWritablePath(FuzzDirectory::path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GameConfig& config = *GameConfig::getInstance();
    config.resetForTests();
    for (const char* name : {"UserDefualt.dat", "UserData.dat", "GameData.dat"}) FuzzDirectory::write(name, bytes);

    GameSaveData::readJsonData(FuzzDirectory::path(), "UserData.dat", true);
    // The dump comes before the three steps below, while the files have not yet been rewritten by
    // their saves.
    dump();
    store(config);
    profile(config);
    snapshot(config);
    SaveFileDump::props();
    return 0;
}

// Feeds arbitrary bytes to the five configuration table readers and every accessor, and checks
// that a file that does not parse leaves the tables as they were.
#include "FuzzCheck.hpp"
#include "FuzzDirectory.hpp"

#include "data/GameConfig.hpp"
#include "data/SaveFileIo.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Lines logged during the current input. It must be empty when an input starts, since the first
// check there takes any line as a failure.
std::vector<std::string> messages;

// Tables known to parse. Their contents are what the "kept" checks look for: one group, one coin
// entry, a relive price of 100, two themes, a daily count of 20 and a spin weight of 100.
const char* const kGroups = R"({"GroupData": [{"type": 1, "x_cnt": 1, "y_cnt": 1, "data": [1]}], "Classify": [[1]]})";
const char* const kShop = R"({"ShopData": {"StoreList": [[0, 0, 30, 0, 0], [4, 1, 1, 0, 100]]}})";
const char* const kThemes = R"({"ThemeData": [[1, 0], [2, 500]]})";
const char* const kSpin = R"({"SpinReward": [[1, 0, "prop_coin.png", 20, 100]]})";
const char* const kDaily = R"({"DailyReward": [[1, 0, "prop_coin.png", 20]]})";

// Matches the whole line, so the texts passed in must equal the readers' messages to the letter;
// with any difference the check behind it would not run.
bool logged(const char* message)
{
    for (const std::string& line : messages) {
        if (line == message) return true;
    }
    return false;
}

// Every accessor over a range of keys that covers the usual ones and their neighbours.
void touchEveryAccessor(const GameConfig& config)
{
    config.getGroupTypeNum();
    // Most of these keys have no row in the known tables, so lookups that miss are exercised too.
    // The results are dropped: the calls only have to return.
    for (int key = -1; key <= 20; ++key) {
        config.getGroupDataByType(key);
        config.getGroupClassifyByType(key);
        config.getPropDataListByType(key);
        config.getPropPrice(key);
        config.getCoinDataById(key);
        config.getThemeDataByType(key);
        config.getSpinRewardData(key);
        config.getDailyRewardData(key);
    }
    config.getRelivePrice();
    config.getCoinDataList();
    config.getThemeDataList();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    eng::Log::setEchoToStderr(false);
    SaveFileIo::setClock([] { return timespec{0, 0}; });
    eng::Log::addListener([](const std::string& line) { messages.push_back(line); });
    eng::FileUtils::getInstance().setResourceRoot(FuzzDirectory::path());
    eng::FileUtils::getInstance().setWritablePath(FuzzDirectory::path() + "save/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameConfig& config = *GameConfig::getInstance();
    // The config is a singleton that lives across inputs, so it is reset to make the outcome
    // depend on this input alone.
    config.resetForTests();

    // The known tables are written again for each input because the previous one overwrote three
    // of these files.
    FuzzDirectory::write("config/GroupData.json", kGroups);
    FuzzDirectory::write("config/ThemeData.json", kThemes);
    FuzzDirectory::write("config/DailyReward.json", kDaily);
    FuzzDirectory::write("config/ShopData.json", kShop);
    FuzzDirectory::write("config/SpinReward.json", kSpin);
    config.readGameCongfig();
    fuzzCheck(messages.empty(), "the known tables parse");

    // Only these three tables are replaced on disk; the shop and spin readers below take the text
    // as an argument.
    for (const char* name : {"GroupData.json", "ThemeData.json", "DailyReward.json"}) {
        FuzzDirectory::write(std::string("config/") + name, text);
    }
    config.readCubeGroupData();
    config.readThemeData();
    config.readDailyRewardData();
    config.readShopData(text);
    config.readSpinRewardData(text);

    // Input that does parse may rightly change a table, so the old contents are required only when
    // the reader logged an error.
    if (logged("GroupData.json file parse error!")) {
        fuzzCheck(config.getGroupTypeNum() == 1 && config.getGroupClassifyByType(1).size() == 1, "groups kept");
    }
    if (logged("ThemeData.json file parse error!")) {
        fuzzCheck(config.getThemeDataList().size() == 2, "themes kept");
    }
    if (logged("DailyReward.json file parse error!")) {
        fuzzCheck(config.getDailyRewardData(1).count == 20, "daily rewards kept");
    }
    if (logged("shopData.json file parse error!")) {
        fuzzCheck(config.getCoinDataList().size() == 1 && config.getRelivePrice() == 100, "shop kept");
    }
    if (logged("rewardData.json file parse error!")) {
        fuzzCheck(config.getSpinRewardData(1).weight == 100, "spin kept");
    }
    // Runs whether or not the input parsed, so the accessors also meet tables built from it.
    touchEveryAccessor(config);
    messages.clear();
    return 0;
}

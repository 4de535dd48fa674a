#include "data/GameConfig.hpp"

#include "data/JsonText.hpp"
#include "data/Price.hpp"
#include "data/SafeJson.hpp"
#include "data/SaveFile.hpp"
#include "data/SaveFileIo.hpp"
#include "data/SaveFileNames.hpp"
#include "data/SaveQueue.hpp"
#include "data/SaveWriter.hpp"
#include "data/StoreKeys.hpp"
#include "engine/base/ContentReader.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Director.hpp"

#include <algorithm>
#include <climits>
#include <iterator>
#include <sys/stat.h>

namespace {

// Theme 1 belongs to every player.
constexpr ThemeType kFreeTheme = 1;

// At launch the game waits this long for a save that a stopped process left half done to be
// finished, as nothing may be read before it is.
constexpr double kLaunchWaitSeconds = 3.0;

// --- Key-value store ---

template <typename T, typename Reader>
T readStoreKey(SaveFile& file, const std::string& key, T defaultValue, Reader read)
{
    const Json::Value& value = SafeJson::member(SafeJson::member(file.tree(), SaveFileName::kStoreMember), key);
    T out = defaultValue;
    return read(value, out) ? out : defaultValue;
}

bool exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// --- Configuration tables ---

// The parsed table in `tree`; false (after logging `parseError`) when the text does not parse.
// An empty text is no error: it gives a null tree, so the reader's tables end up empty.
bool parseTable(const std::string& text, const char* parseError, Json::Value& tree)
{
    tree = Json::Value();
    if (text.empty()) return true;
    if (JsonText::parse(text, tree)) return true;
    eng::Log::line(parseError);
    return false;
}

std::string contentText(const char* fileName)
{
    return eng::FileUtils::getInstance().getStringFromFile(fileName);
}

// The tables' documented ranges: a shape fits the 10 x 10 board; amounts granted and prices
// are never negative (a negative count would take from the player); a spin slot's weight is a
// percentage.
constexpr int kMaxShapeCells = 10;
constexpr int kMaxPercent = 100;
constexpr float kMaxPrice = 2147483647.0f;

// The member path of element `index` of `parent`: "GroupData[2]", "StoreList[3][4]".
std::string at(const std::string& parent, int index)
{
    return parent + "[" + std::to_string(index) + "]";
}

// The rows of a table member: an array, or (with a problem when it is something else) none.
int rowCount(eng::ContentReader& reader, const Json::Value& rows, const std::string& member)
{
    if (!rows.isNull() && !rows.isArray()) {
        reader.problem(member, eng::ContentReader::quote(rows) + " is not an array, no rows read");
    }
    return SafeJson::size(rows);
}

// Row `index` of `rows`; a row that is no array reads as zeros (and is a problem).
const Json::Value& row(eng::ContentReader& reader, const Json::Value& rows, const std::string& member, int index)
{
    const Json::Value& value = SafeJson::element(rows, index);
    if (!value.isArray()) {
        reader.problem(at(member, index), eng::ContentReader::quote(value) + " is not an array, its columns read as 0");
    }
    return value;
}

// A missing column reads as 0 without a word.
int column(eng::ContentReader& reader, const Json::Value& row, const std::string& rowPath, int index,
           int low = INT_MIN, int high = INT_MAX)
{
    return reader.integer(SafeJson::element(row, index), at(rowPath, index), 0, low, high);
}

float priceColumn(eng::ContentReader& reader, const Json::Value& row, const std::string& rowPath, int index)
{
    return reader.number(SafeJson::element(row, index), at(rowPath, index), 0.0f, 0.0f, kMaxPrice);
}

std::string iconColumn(eng::ContentReader& reader, const Json::Value& row, const std::string& rowPath, int index)
{
    return reader.string(SafeJson::element(row, index), at(rowPath, index), "");
}

std::vector<int> intList(eng::ContentReader& reader, const Json::Value& array, const std::string& member)
{
    std::vector<int> list;
    const int n = rowCount(reader, array, member);
    for (int i = 0; i < n; ++i) list.push_back(reader.integer(SafeJson::element(array, i), at(member, i), 0));
    return list;
}

template <typename Record, typename Match>
Record firstMatch(const std::vector<Record>& records, Match match)
{
    auto found = std::find_if(records.begin(), records.end(), match);
    return found != records.end() ? *found : Record();
}

} // namespace

GameConfig::GameConfig()
{
    for (int id = 0; id < kSaveFileCount; ++id) {
        m_files[id] = std::make_unique<SaveFile>(SaveWriter::fileName(static_cast<SaveFileId>(id)));
    }
    // A save the game went on without is taken in at the next frame once it is done.
    SaveQueue::setNotifier([] {
        eng::Director::getInstance().runOnGameThread([] { GameConfig::getInstance()->collectSaves(); });
    });
}

GameConfig::~GameConfig() = default;

GameConfig* GameConfig::getInstance()
{
    // Never destroyed: nothing may find it gone while static destructors run at exit.
    static GameConfig* instance = new GameConfig();
    return instance;
}

// --- Key-value store ---

int GameConfig::getGameUserDefaultIntForKey(const std::string& key, int defaultValue)
{
    collectSaves();
    return readStoreKey(file(SAVE_STORE), key, defaultValue, SafeJson::readInt);
}

std::int64_t GameConfig::getGameUserDefaultInt64ForKey(const std::string& key, std::int64_t defaultValue)
{
    collectSaves();
    return readStoreKey(file(SAVE_STORE), key, defaultValue, SafeJson::readInt64);
}

float GameConfig::getGameUserDefaultFloatForKey(const std::string& key, float defaultValue)
{
    collectSaves();
    return readStoreKey(file(SAVE_STORE), key, defaultValue, SafeJson::readFloat);
}

bool GameConfig::getGameUserDefaultBoolForKey(const std::string& key, bool defaultValue)
{
    collectSaves();
    return readStoreKey(file(SAVE_STORE), key, defaultValue, SafeJson::readBool);
}

std::string GameConfig::getGameUserDefaultStringForKey(const std::string& key,
                                                       const std::string& defaultValue)
{
    collectSaves();
    return readStoreKey(file(SAVE_STORE), key, defaultValue, SafeJson::readString);
}

void GameConfig::setGameUserDefaultIntForKey(const std::string& key, int value)
{
    saveAction(SaveAction().setInt(key, value));
}

void GameConfig::setGameUserDefaultInt64ForKey(const std::string& key, std::int64_t value)
{
    saveAction(SaveAction().setInt64(key, value));
}

void GameConfig::setGameUserDefaultFloatForKey(const std::string& key, float value)
{
    saveAction(SaveAction().setFloat(key, value));
}

void GameConfig::setGameUserDefaultBoolForKey(const std::string& key, bool value)
{
    saveAction(SaveAction().setBool(key, value));
}

void GameConfig::setGameUserDefaultStringForKey(const std::string& key, const std::string& value)
{
    saveAction(SaveAction().setString(key, value));
}

// --- Configuration tables ---

void GameConfig::readGameCongfig()
{
    readUserData();
    readCubeGroupData();
    readShopData("");
    readSpinRewardData("");
    readThemeData();
    readDailyRewardData();
}

void GameConfig::readCubeGroupData()
{
    Json::Value tree;
    if (!parseTable(contentText("config/GroupData.json"), "GroupData.json file parse error!", tree)) {
        return;
    }
    m_groups.clear();
    m_classify.clear();
    eng::ContentReader reader("config/GroupData.json");
    const Json::Value& groups = SafeJson::member(tree, "GroupData");
    const int groupCount = rowCount(reader, groups, "GroupData");
    for (int i = 0; i < groupCount; ++i) {
        const Json::Value& group = SafeJson::element(groups, i);
        const std::string path = at("GroupData", i);
        if (!group.isObject()) {
            reader.problem(path, eng::ContentReader::quote(group) + " is not an object, read as an empty shape");
        }
        GroupData record;
        record.type = reader.integer(SafeJson::member(group, "type"), path + ".type", 0);
        record.x_cnt = reader.integer(SafeJson::member(group, "x_cnt"), path + ".x_cnt", 0, 0, kMaxShapeCells);
        record.y_cnt = reader.integer(SafeJson::member(group, "y_cnt"), path + ".y_cnt", 0, 0, kMaxShapeCells);
        record.data = intList(reader, SafeJson::member(group, "data"), path + ".data");
        m_groups.push_back(record);
    }
    const Json::Value& families = SafeJson::member(tree, "Classify");
    const int familyCount = rowCount(reader, families, "Classify");
    for (int i = 0; i < familyCount; ++i) {
        m_classify.push_back(intList(reader, SafeJson::element(families, i), at("Classify", i)));
    }
}

void GameConfig::readShopData(const std::string& text)
{
    Json::Value tree;
    const std::string source = text.empty() ? contentText("config/ShopData.json") : text;
    if (!parseTable(source, "shopData.json file parse error!", tree)) return;
    m_coinList.clear();
    m_propList.clear();
    eng::ContentReader reader("config/ShopData.json");
    const Json::Value& rows = SafeJson::member(SafeJson::member(tree, "ShopData"), "StoreList");
    const int count = rowCount(reader, rows, "ShopData.StoreList");
    for (int i = 0; i < count; ++i) {
        const std::string path = at("ShopData.StoreList", i);
        const Json::Value& cells = row(reader, rows, "ShopData.StoreList", i);
        StoreData record;
        record.kind = column(reader, cells, path, 0);
        record.id = column(reader, cells, path, 1);
        record.count = column(reader, cells, path, 2, 0);
        record.bonus = column(reader, cells, path, 3, 0);
        record.price = priceColumn(reader, cells, path, 4);
        (record.kind == PROP_COIN ? m_coinList : m_propList).push_back(record);
    }
}

void GameConfig::readSpinRewardData(const std::string& text)
{
    Json::Value tree;
    const std::string source = text.empty() ? contentText("config/SpinReward.json") : text;
    if (!parseTable(source, "rewardData.json file parse error!", tree)) return;
    m_spinRewards.clear();
    eng::ContentReader reader("config/SpinReward.json");
    const Json::Value& rows = SafeJson::member(tree, "SpinReward");
    const int count = rowCount(reader, rows, "SpinReward");
    for (int i = 0; i < count; ++i) {
        const std::string path = at("SpinReward", i);
        const Json::Value& cells = row(reader, rows, "SpinReward", i);
        SpinRewardData record;
        record.slot = column(reader, cells, path, 0);
        record.kind = column(reader, cells, path, 1);
        record.icon = iconColumn(reader, cells, path, 2);
        record.count = column(reader, cells, path, 3, 0);
        record.weight = column(reader, cells, path, 4, 0, kMaxPercent);
        m_spinRewards.push_back(record);
    }
}

void GameConfig::readThemeData()
{
    Json::Value tree;
    if (!parseTable(contentText("config/ThemeData.json"), "ThemeData.json file parse error!", tree)) {
        return;
    }
    m_themes.clear();
    eng::ContentReader reader("config/ThemeData.json");
    const Json::Value& rows = SafeJson::member(tree, "ThemeData");
    const int count = rowCount(reader, rows, "ThemeData");
    for (int i = 0; i < count; ++i) {
        const std::string path = at("ThemeData", i);
        const Json::Value& cells = row(reader, rows, "ThemeData", i);
        ThemeData record;
        record.type = column(reader, cells, path, 0);
        record.price = priceColumn(reader, cells, path, 1);
        m_themes.push_back(record);
    }
}

void GameConfig::readDailyRewardData()
{
    Json::Value tree;
    if (!parseTable(contentText("config/DailyReward.json"), "DailyReward.json file parse error!",
                    tree)) {
        return;
    }
    m_dailyRewards.clear();
    eng::ContentReader reader("config/DailyReward.json");
    const Json::Value& rows = SafeJson::member(tree, "DailyReward");
    const int count = rowCount(reader, rows, "DailyReward");
    for (int i = 0; i < count; ++i) {
        const std::string path = at("DailyReward", i);
        const Json::Value& cells = row(reader, rows, "DailyReward", i);
        DailyRewardData record;
        record.day = column(reader, cells, path, 0);
        record.kind = column(reader, cells, path, 1);
        record.icon = iconColumn(reader, cells, path, 2);
        record.count = column(reader, cells, path, 3, 0);
        m_dailyRewards.push_back(record);
    }
}

int GameConfig::getGroupTypeNum() const
{
    return static_cast<int>(m_groups.size());
}

GroupData GameConfig::getGroupDataByType(int type) const
{
    return firstMatch(m_groups, [type](const GroupData& g) { return g.type == type; });
}

std::vector<int> GameConfig::getGroupClassifyByType(int type) const
{
    // A later family that also holds the type replaces an earlier one.
    std::vector<int> family;
    for (const std::vector<int>& list : m_classify) {
        if (std::find(list.begin(), list.end(), type) != list.end()) family = list;
    }
    return family;
}

const std::vector<StoreData>& GameConfig::getCoinDataList() const
{
    return m_coinList;
}

std::vector<StoreData> GameConfig::getPropDataListByType(PropType kind) const
{
    std::vector<StoreData> rows;
    std::copy_if(m_propList.begin(), m_propList.end(), std::back_inserter(rows),
                 [kind](const StoreData& row) { return row.kind == kind; });
    return rows;
}

int GameConfig::getPropPrice(PropType kind) const
{
    auto found = std::find_if(m_propList.begin(), m_propList.end(),
                              [kind](const StoreData& row) { return row.kind == kind; });
    return found != m_propList.end() ? truncatePrice(found->price) : 0;
}

int GameConfig::getRelivePrice() const
{
    return getPropPrice(PROP_RELIVE_PRICE);
}

StoreData GameConfig::getCoinDataById(int id) const
{
    return firstMatch(m_coinList, [id](const StoreData& row) { return row.id == id; });
}

const std::vector<ThemeData>& GameConfig::getThemeDataList() const
{
    return m_themes;
}

ThemeData GameConfig::getThemeDataByType(ThemeType type) const
{
    return firstMatch(m_themes, [type](const ThemeData& row) { return row.type == type; });
}

SpinRewardData GameConfig::getSpinRewardData(int slot) const
{
    return firstMatch(m_spinRewards, [slot](const SpinRewardData& row) { return row.slot == slot; });
}

DailyRewardData GameConfig::getDailyRewardData(int day) const
{
    return firstMatch(m_dailyRewards, [day](const DailyRewardData& row) { return row.day == day; });
}

// --- Player profile ---

void GameConfig::readUserData()
{
    if (!m_profile) m_profile = std::make_unique<GameUserData>();
    // The launch's own save: the files are swept of what stopped writers left, and a save
    // left half done is finished first, before anything of the files is read.
    SaveJob launch;
    launch.directory = eng::FileUtils::getInstance().getWritablePath();
    launch.sweep = true;
    const bool unfinished = exists(launch.directory + SaveWriter::kPendingName);
    SaveUnderWay save;
    save.ticket = SaveQueue::submit(std::move(launch));
    m_underWay.push_back(save);
    if (unfinished) {
        SaveQueue::wait(save.ticket, kLaunchWaitSeconds);
        for (auto& each : m_files) each->forget();
    }
    collectSaves();
    reloadProfile();
}

void GameConfig::reloadProfile()
{
    // A file with nothing in it (missing, or no object at the top) leaves the profile's values.
    if (m_profile) *m_profile = SaveAction::readProfile(file(SAVE_PROFILE).tree(), *m_profile);
}

void GameConfig::saveUserData()
{
    if (!m_profile) return;
    saveAction(SaveAction().change(SAVE_PROFILE, [](Json::Value& tree) {
        SaveAction::normaliseProfile(tree);
        return REFUSAL_NONE;
    }));
}

void GameConfig::flush()
{
    saveUserData();
}

const GameUserData* GameConfig::getGameUserData() const
{
    return m_profile.get();
}

int GameConfig::getPropNum(PropType kind) const
{
    if (!m_profile) return 0;
    switch (kind) {
    case PROP_COIN: return m_profile->coinNum;
    case PROP_REFRESH: return m_profile->refreshNum;
    case PROP_BOMB: return m_profile->bombNum;
    case PROP_SWITCH: return m_profile->switchNum;
    default: return 0;
    }
}

void GameConfig::addPropNum(PropType kind, int delta)
{
    if (!m_profile) return;
    saveAction(SaveAction().addProp(kind, delta));
}

void GameConfig::tellPropListeners(const std::vector<PropType>& kinds)
{
    for (PropType kind : kinds) {
        // Listeners may register or remove others while being told: walk the ids of this
        // moment and skip any that has been removed on the way.
        std::vector<int> ids;
        for (const auto& entry : m_propListeners) ids.push_back(entry.first);
        for (int id : ids) {
            auto it = std::find_if(m_propListeners.begin(), m_propListeners.end(),
                                   [id](const auto& entry) { return entry.first == id; });
            if (it == m_propListeners.end()) continue;
            PropListener listener = it->second;
            listener(kind);
        }
    }
}

int GameConfig::addPropListener(PropListener listener)
{
    const int id = m_nextPropListener++;
    m_propListeners.emplace_back(id, std::move(listener));
    return id;
}

void GameConfig::removePropListener(int id)
{
    m_propListeners.erase(std::remove_if(m_propListeners.begin(), m_propListeners.end(),
                                         [id](const auto& entry) { return entry.first == id; }),
                          m_propListeners.end());
}

bool GameConfig::isBuyTheme(ThemeType theme) const
{
    if (theme == kFreeTheme) return true;
    if (!m_profile) return false;
    const std::vector<int>& themes = m_profile->themes;
    return std::find(themes.begin(), themes.end(), theme) != themes.end();
}

bool GameConfig::buyTheme(ThemeType theme)
{
    // Only the game's five themes can be bought: a row of the table naming another would
    // otherwise put a theme nobody can draw into the profile.
    if (!m_profile || !isThemeType(theme) || isBuyTheme(theme)) return false;
    return saveAction(SaveAction().buyTheme(theme));
}

ThemeType GameConfig::getCurrentThemeType()
{
    ThemeType theme = getGameUserDefaultIntForKey(StoreKey::kCurrentTheme, kFreeTheme);
    if (isThemeType(theme)) return theme;
    // A theme that does not exist has no pictures: every cube would be missing content. The
    // free theme is always there; store it so the file is right from now on.
    eng::Log::write("Current_Theme %d is no theme: back to theme %d", theme, kFreeTheme);
    setCurrentThemeType(kFreeTheme);
    return kFreeTheme;
}

void GameConfig::setCurrentThemeType(ThemeType theme)
{
    setGameUserDefaultIntForKey(StoreKey::kCurrentTheme, theme);
}

// --- Snapshot ---

std::unique_ptr<GameData> GameConfig::getGameData()
{
    collectSaves();
    auto record = std::make_unique<GameData>();
    const Json::Value& game = SafeJson::member(file(SAVE_SNAPSHOT).tree(), SaveFileName::kSnapshotMember);
    record->score = SafeJson::toInt(SafeJson::member(game, "score"), 0);
    const Json::Value& cells = SafeJson::member(game, "data");
    for (int x = 0; x < GameData::kColumns; ++x) {
        const Json::Value& column = SafeJson::element(cells, x);
        for (int y = 0; y < GameData::kRows; ++y) {
            record->cells[x * GameData::kRows + y] = SafeJson::toInt(SafeJson::element(column, y), 0);
        }
    }
    const Json::Value& types = SafeJson::member(game, "groupData");
    const Json::Value& kinds = SafeJson::member(game, "groupImgData");
    for (int i = 0; i < GameData::kTraySlots; ++i) {
        record->trayType[i] = SafeJson::toInt(SafeJson::element(types, i), 0);
        record->trayKind[i] = SafeJson::toInt(SafeJson::element(kinds, i), 0);
    }
    return record;
}

void GameConfig::saveGameData(const GameData& record)
{
    saveAction(SaveAction().setGame(record));
}

// --- Saves as whole actions ---

bool GameConfig::saveAction(const SaveAction& action)
{
    // An action made in the game on the board keeps a snapshot of that game that waits to be
    // resumed in step with what the player paid (SaveAction::leavesGame). The flag is the
    // board's own (only the board playing the game sets it, and only a resume, a restart or
    // the game's end clears it), so the game's copy of the store, queued saves included, says
    // what the disk holds once they are through.
    const GameData* game = action.gameLeft();
    if (game && getGameUserDefaultBoolForKey(StoreKey::kIsSaveData, false)) {
        SaveAction whole = action;
        whole.setGame(*game).raiseInt(StoreKey::kBestScore, game->score);
        return submitAction(whole);
    }
    return submitAction(action);
}

bool GameConfig::submitAction(const SaveAction& action)
{
    collectSaves();
    if (action.isEmpty()) return true;
    SaveJob job;
    job.directory = eng::FileUtils::getInstance().getWritablePath();
    SaveUnderWay save;
    for (int id = 0; id < kSaveFileCount; ++id) {
        job.changes[id] = action.changesTo(static_cast<SaveFileId>(id));
        save.files[id] = !job.changes[id].empty();
    }
    save.props = action.addressedProps();
    save.ticket = SaveQueue::submit(std::move(job));
    // Until its outcome is in, the game sees the action made on its copies of the files.
    for (int id = 0; id < kSaveFileCount; ++id) {
        if (save.files[id]) file(static_cast<SaveFileId>(id)).addPending(save.ticket, action.changesTo(static_cast<SaveFileId>(id)));
    }
    m_underWay.push_back(save);

    bool granted = true;
    if (!SaveQueue::wait(save.ticket, SaveQueue::waitLimit()) || !collectSaves(save.ticket, &granted)) {
        // Not done in time: the game goes on as granted, and the outcome is taken in later.
        for (SaveUnderWay& each : m_underWay) {
            if (each.ticket == save.ticket) each.detached = true;
        }
        if (!SaveQueue::notifyWhenDone(save.ticket)) collectSaves(save.ticket, &granted);
        if (save.files[SAVE_PROFILE]) reloadProfile();
        if (granted) tellPropListeners(save.props);
        return granted;
    }
    if (granted) tellPropListeners(save.props);
    return granted;
}

bool GameConfig::collectSaves(std::uint64_t ticket, bool* granted)
{
    bool found = false;
    while (!m_underWay.empty() && SaveQueue::isDone(m_underWay.front().ticket)) {
        const SaveUnderWay save = m_underWay.front();
        m_underWay.pop_front();
        SaveOutcome outcome = SaveQueue::take(save.ticket);
        for (const std::string& line : outcome.log) eng::Log::line(line);
        for (int id = 0; id < kSaveFileCount; ++id) {
            if (!save.files[id]) continue;
            const SaveOutcome::File& disk = outcome.files[id];
            file(static_cast<SaveFileId>(id)).settle(save.ticket, disk.known, disk.tree, disk.stamp);
        }
        if (save.files[SAVE_PROFILE]) reloadProfile();
        const bool ok = outcome.status == SaveOutcome::WRITTEN;
        if (save.ticket == ticket) {
            found = true;
            if (granted) *granted = ok;
        }
        if (ok) continue;
        // A save the game went on without turned out refused: what it granted is taken back
        // (the files are read again), and the screens showing counts follow.
        if (save.detached) tellPropListeners(save.props);
        if (m_saveFailureListener) {
            SaveFailure failure;
            failure.refusal = outcome.status == SaveOutcome::REFUSED ? outcome.refusal : REFUSAL_NONE;
            failure.why = outcome.why;
            SaveFailureListener listener = m_saveFailureListener;
            listener(failure);
        }
    }
    return found;
}

bool GameConfig::finishSaves(double seconds)
{
    const bool all = SaveQueue::waitForAll(seconds);
    collectSaves();
    return all;
}

void GameConfig::setSaveFailureListener(SaveFailureListener listener)
{
    m_saveFailureListener = std::move(listener);
}

void GameConfig::resetForTests()
{
    finishSaves(60.0);
    m_underWay.clear();
    for (auto& each : m_files) each->forget();
    m_profile.reset();
    m_groups.clear();
    m_classify.clear();
    m_coinList.clear();
    m_propList.clear();
    m_themes.clear();
    m_spinRewards.clear();
    m_dailyRewards.clear();
}

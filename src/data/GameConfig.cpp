#include "data/GameConfig.hpp"

#include "data/JsonText.hpp"
#include "data/Price.hpp"
#include "data/SafeJson.hpp"
#include "data/SaveFile.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

const char* const kStoreFile = "UserDefualt.dat";
const char* const kStoreMember = "UserDefault";
const char* const kProfileFile = "UserData.dat";
const char* const kProfileMember = "userdata";
const char* const kSnapshotFile = "GameData.dat";
const char* const kSnapshotMember = "GameData";
const char* const kCurrentThemeKey = "Current_Theme";

// Theme 1 belongs to every player.
constexpr ThemeType kFreeTheme = 1;

// --- Shapes the game keeps its values in; a file of another shape is unreadable to it ---

// A member the game reads its values from: missing, or an object.
bool isObjectOrMissing(const Json::Value& tree, const char* member)
{
    const Json::Value& value = SafeJson::member(tree, member);
    return value.isNull() || value.isObject();
}

bool hasStoreShape(const Json::Value& tree)
{
    return tree.isObject() && isObjectOrMissing(tree, kStoreMember);
}

bool hasSnapshotShape(const Json::Value& tree)
{
    return tree.isObject() && isObjectOrMissing(tree, kSnapshotMember);
}

// A profile save writes the whole file from memory, so every member the reader could not take
// would be lost with it: a counter that is no balance, a flag that is no flag, a theme list
// with something else in it.
bool hasProfileShape(const Json::Value& tree)
{
    if (!tree.isObject() || !isObjectOrMissing(tree, kProfileMember)) return false;
    const Json::Value& user = SafeJson::member(tree, kProfileMember);
    for (const char* counter : {"coinNum", "refreshNum", "bombNum", "switchNum"}) {
        const Json::Value& value = SafeJson::member(user, counter);
        int n = 0;
        if (!value.isNull() && !(SafeJson::readInt(value, n) && n >= 0)) return false;
    }
    bool flag = false;
    const Json::Value& isNew = SafeJson::member(user, "isNew");
    if (!isNew.isNull() && !SafeJson::readBool(isNew, flag)) return false;
    const Json::Value& themes = SafeJson::member(user, "themes");
    if (themes.isNull()) return true;
    if (!themes.isArray()) return false;
    for (int i = 0; i < SafeJson::size(themes); ++i) {
        int theme = 0;
        if (!SafeJson::readInt(SafeJson::element(themes, i), theme)) return false;
    }
    return true;
}

// --- Key-value store ---

template <typename T, typename Reader>
T readStoreKey(SaveFile& file, const std::string& key, T defaultValue, Reader read)
{
    const Json::Value& value = SafeJson::member(SafeJson::member(file.tree(), kStoreMember), key);
    T out = defaultValue;
    return read(value, out) ? out : defaultValue;
}

void writeStoreKey(SaveFile& file, const std::string& key, Json::Value value)
{
    // Start from the file so that other keys and members survive. A top level or a store
    // member that is not an object holds nothing readable and is replaced by an object.
    // A failed write is not reported to the game: the previous file stays whole.
    file.update([&](Json::Value& tree) {
        Json::Value& store = SafeJson::asObject(SafeJson::asObject(tree)[kStoreMember]);
        store[key] = std::move(value);
    });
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

int column(const Json::Value& row, int index)
{
    return SafeJson::toInt(SafeJson::element(row, index), 0);
}

std::vector<int> intList(const Json::Value& array)
{
    std::vector<int> list;
    for (int i = 0; i < SafeJson::size(array); ++i) {
        list.push_back(SafeJson::toInt(SafeJson::element(array, i), 0));
    }
    return list;
}

template <typename Record, typename Match>
Record firstMatch(const std::vector<Record>& records, Match match)
{
    auto found = std::find_if(records.begin(), records.end(), match);
    return found != records.end() ? *found : Record();
}

// --- Profile ---

int* counterOf(GameUserData& profile, PropType kind)
{
    switch (kind) {
    case PROP_COIN: return &profile.coinNum;
    case PROP_REFRESH: return &profile.refreshNum;
    case PROP_BOMB: return &profile.bombNum;
    case PROP_SWITCH: return &profile.switchNum;
    default: return nullptr;
    }
}

// A counter read from the file: a negative or unreadable value cannot be a balance.
int readCounter(const Json::Value& profile, const char* key)
{
    return std::max(0, SafeJson::toInt(SafeJson::member(profile, key), 0));
}

} // namespace

GameConfig::GameConfig()
    : m_storeFile(std::make_unique<SaveFile>(kStoreFile, hasStoreShape)),
      m_profileFile(std::make_unique<SaveFile>(kProfileFile, hasProfileShape)),
      m_snapshotFile(std::make_unique<SaveFile>(kSnapshotFile, hasSnapshotShape))
{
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
    return readStoreKey(*m_storeFile, key, defaultValue, SafeJson::readInt);
}

float GameConfig::getGameUserDefaultFloatForKey(const std::string& key, float defaultValue)
{
    return readStoreKey(*m_storeFile, key, defaultValue, SafeJson::readFloat);
}

bool GameConfig::getGameUserDefaultBoolForKey(const std::string& key, bool defaultValue)
{
    return readStoreKey(*m_storeFile, key, defaultValue, SafeJson::readBool);
}

std::string GameConfig::getGameUserDefaultStringForKey(const std::string& key,
                                                       const std::string& defaultValue)
{
    return readStoreKey(*m_storeFile, key, defaultValue, SafeJson::readString);
}

void GameConfig::setGameUserDefaultIntForKey(const std::string& key, int value)
{
    writeStoreKey(*m_storeFile, key, Json::Value(value));
}

void GameConfig::setGameUserDefaultFloatForKey(const std::string& key, float value)
{
    writeStoreKey(*m_storeFile, key, Json::Value(static_cast<double>(value)));
}

void GameConfig::setGameUserDefaultBoolForKey(const std::string& key, bool value)
{
    writeStoreKey(*m_storeFile, key, Json::Value(value));
}

void GameConfig::setGameUserDefaultStringForKey(const std::string& key, const std::string& value)
{
    writeStoreKey(*m_storeFile, key, Json::Value(value));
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
    const Json::Value& groups = SafeJson::member(tree, "GroupData");
    for (int i = 0; i < SafeJson::size(groups); ++i) {
        const Json::Value& group = SafeJson::element(groups, i);
        GroupData record;
        record.type = SafeJson::toInt(SafeJson::member(group, "type"), 0);
        record.x_cnt = SafeJson::toInt(SafeJson::member(group, "x_cnt"), 0);
        record.y_cnt = SafeJson::toInt(SafeJson::member(group, "y_cnt"), 0);
        record.data = intList(SafeJson::member(group, "data"));
        m_groups.push_back(record);
    }
    const Json::Value& families = SafeJson::member(tree, "Classify");
    for (int i = 0; i < SafeJson::size(families); ++i) {
        m_classify.push_back(intList(SafeJson::element(families, i)));
    }
}

void GameConfig::readShopData(const std::string& text)
{
    Json::Value tree;
    const std::string source = text.empty() ? contentText("config/ShopData.json") : text;
    if (!parseTable(source, "shopData.json file parse error!", tree)) return;
    m_coinList.clear();
    m_propList.clear();
    const Json::Value& rows = SafeJson::member(SafeJson::member(tree, "ShopData"), "StoreList");
    for (int i = 0; i < SafeJson::size(rows); ++i) {
        const Json::Value& row = SafeJson::element(rows, i);
        StoreData record;
        record.kind = column(row, 0);
        record.id = column(row, 1);
        record.count = column(row, 2);
        record.bonus = column(row, 3);
        record.price = SafeJson::toFloat(SafeJson::element(row, 4), 0.0f);
        (record.kind == PROP_COIN ? m_coinList : m_propList).push_back(record);
    }
}

void GameConfig::readSpinRewardData(const std::string& text)
{
    Json::Value tree;
    const std::string source = text.empty() ? contentText("config/SpinReward.json") : text;
    if (!parseTable(source, "rewardData.json file parse error!", tree)) return;
    m_spinRewards.clear();
    const Json::Value& rows = SafeJson::member(tree, "SpinReward");
    for (int i = 0; i < SafeJson::size(rows); ++i) {
        const Json::Value& row = SafeJson::element(rows, i);
        SpinRewardData record;
        record.slot = column(row, 0);
        record.kind = column(row, 1);
        record.icon = SafeJson::toString(SafeJson::element(row, 2), "");
        record.count = column(row, 3);
        record.weight = column(row, 4);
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
    const Json::Value& rows = SafeJson::member(tree, "ThemeData");
    for (int i = 0; i < SafeJson::size(rows); ++i) {
        const Json::Value& row = SafeJson::element(rows, i);
        ThemeData record;
        record.type = column(row, 0);
        record.price = SafeJson::toFloat(SafeJson::element(row, 1), 0.0f);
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
    const Json::Value& rows = SafeJson::member(tree, "DailyReward");
    for (int i = 0; i < SafeJson::size(rows); ++i) {
        const Json::Value& row = SafeJson::element(rows, i);
        DailyRewardData record;
        record.day = column(row, 0);
        record.kind = column(row, 1);
        record.icon = SafeJson::toString(SafeJson::element(row, 2), "");
        record.count = column(row, 3);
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
    const Json::Value& tree = m_profileFile->tree();
    // Nothing to read (or a top level that is not an object): keep the profile's values.
    if (!tree.isObject()) return;

    const Json::Value& user = SafeJson::member(tree, kProfileMember);
    GameUserData& p = *m_profile;
    p.isNew = SafeJson::toBool(SafeJson::member(user, "isNew"), false);
    p.coinNum = readCounter(user, "coinNum");
    p.bombNum = readCounter(user, "bombNum");
    p.refreshNum = readCounter(user, "refreshNum");
    p.switchNum = readCounter(user, "switchNum");
    p.themes.clear();
    const Json::Value& themes = SafeJson::member(user, "themes");
    for (int i = 0; i < SafeJson::size(themes); ++i) {
        // An element that is no theme number is dropped rather than kept as a bogus theme 0.
        int theme = 0;
        if (SafeJson::readInt(SafeJson::element(themes, i), theme)) p.themes.push_back(theme);
    }
}

void GameConfig::saveUserData()
{
    if (!m_profile) return;
    const GameUserData& p = *m_profile;
    Json::Value tree(Json::objectValue);
    Json::Value& user = tree[kProfileMember];
    user["isNew"] = p.isNew;
    user["coinNum"] = p.coinNum;
    user["refreshNum"] = p.refreshNum;
    user["bombNum"] = p.bombNum;
    user["switchNum"] = p.switchNum;
    if (!p.themes.empty()) {
        Json::Value& themes = user["themes"];
        for (int theme : p.themes) themes.append(theme);
    }
    // A failed write is not reported to the game: the previous file stays whole and the
    // profile in memory keeps the change, so the next successful save catches up.
    m_profileFile->update([&](Json::Value& file) { file = std::move(tree); });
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
    const int* counter = counterOf(*m_profile, kind);
    return counter ? *counter : 0;
}

void GameConfig::addPropNum(PropType kind, int delta)
{
    bool counted = false;
    if (m_profile) {
        if (int* counter = counterOf(*m_profile, kind)) {
            // Summed wide: a large reward on a large balance must not wrap around.
            long long sum = static_cast<long long>(*counter) + delta;
            *counter = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
            counted = true;
        }
    }
    saveUserData();
    if (!counted) return;

    // Listeners may register or remove others while being told: walk the ids of this moment
    // and skip any that has been removed on the way.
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
    m_profile->themes.push_back(theme);
    saveUserData();
    return true;
}

ThemeType GameConfig::getCurrentThemeType()
{
    ThemeType theme = getGameUserDefaultIntForKey(kCurrentThemeKey, kFreeTheme);
    if (isThemeType(theme)) return theme;
    // A theme that does not exist has no pictures: every cube would be missing content. The
    // free theme is always there; store it so the file is right from now on.
    eng::Log::write("Current_Theme %d is no theme: back to theme %d", theme, kFreeTheme);
    setCurrentThemeType(kFreeTheme);
    return kFreeTheme;
}

void GameConfig::setCurrentThemeType(ThemeType theme)
{
    setGameUserDefaultIntForKey(kCurrentThemeKey, theme);
}

// --- Snapshot ---

std::unique_ptr<GameData> GameConfig::getGameData()
{
    auto record = std::make_unique<GameData>();
    const Json::Value& game = SafeJson::member(m_snapshotFile->tree(), kSnapshotMember);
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
    // Start from the file so that members the game does not know survive; a part of the tree
    // that has the wrong shape for what is written into it is replaced.
    m_snapshotFile->update([&record](Json::Value& tree) {
        Json::Value& game = SafeJson::asObject(SafeJson::asObject(tree)[kSnapshotMember]);
        game["score"] = record.score;
        Json::Value& cells = SafeJson::asArray(game["data"]);
        for (Json::ArrayIndex x = 0; x < GameData::kColumns; ++x) {
            Json::Value& column = SafeJson::asArray(cells[x]);
            for (Json::ArrayIndex y = 0; y < GameData::kRows; ++y) {
                column[y] = record.cells[x * GameData::kRows + y];
            }
        }
        Json::Value& types = SafeJson::asArray(game["groupData"]);
        Json::Value& kinds = SafeJson::asArray(game["groupImgData"]);
        for (Json::ArrayIndex i = 0; i < GameData::kTraySlots; ++i) {
            types[i] = record.trayType[i];
            kinds[i] = record.trayKind[i];
        }
    });
}

void GameConfig::resetForTests()
{
    m_storeFile->forget();
    m_profileFile->forget();
    m_snapshotFile->forget();
    m_profile.reset();
    m_groups.clear();
    m_classify.clear();
    m_coinList.clear();
    m_propList.clear();
    m_themes.clear();
    m_spinRewards.clear();
    m_dailyRewards.clear();
}

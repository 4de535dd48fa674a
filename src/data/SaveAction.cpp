/*
 * Builds a save action as lists of changes, one list per save file, and holds the code that
 * carries those changes out on a file's JSON tree. The chained methods touch no file: they queue
 * closures that own copies of their arguments and run later on the tree they are handed, so
 * balances and ownership are judged by what that tree holds then. A closure returns REFUSAL_NONE
 * or the reason it cannot be applied. Profile changes start with normaliseProfile, and store
 * changes reach their key through storeOf.
 */
#include "data/SaveAction.hpp"

#include "data/SafeJson.hpp"
#include "data/SaveFileNames.hpp"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

using ProfileKey::kCounters;
using ProfileKey::kIsNew;
using ProfileKey::kThemes;

// The member of a profile counter kind; null for a kind without a counter.
const char* counterName(PropType kind)
{
    // PropType is a plain int, so both bounds are checked before it serves as an index; the price
    // kinds 4 and 5 give null.
    return kind >= PROP_COIN && kind <= PROP_SWITCH ? kCounters[kind] : nullptr;
}

// A counter read from the file: a negative or unreadable value cannot be a balance.
int readCounter(const Json::Value& profile, const char* key)
{
    return std::max(0, SafeJson::toInt(SafeJson::member(profile, key), 0));
}

// Returns a reference into the tree, first turning the top level and the profile member into
// objects where they are not, so the call itself can change the tree.
Json::Value& profileOf(Json::Value& tree)
{
    return SafeJson::asObject(SafeJson::asObject(tree)[SaveFileName::kProfileMember]);
}

bool ownsTheme(const Json::Value& themes, int theme)
{
    for (int i = 0; i < SafeJson::size(themes); ++i) {
        int owned = 0;
        if (SafeJson::readInt(SafeJson::element(themes, i), owned) && owned == theme) return true;
    }
    return false;
}

} // namespace

// Changes to one file keep the order of the calls; no order is recorded between changes to
// different files.
SaveAction& SaveAction::change(SaveFileId file, Change change)
{
    m_changes[file].push_back(std::move(change));
    return *this;
}

// Looks at the queued changes alone: an action on which only leavesGame was called still counts as
// empty.
bool SaveAction::isEmpty() const
{
    return std::all_of(m_changes.begin(), m_changes.end(), [](const auto& changes) { return changes.empty(); });
}

// --- the profile ---------------------------------------------------------------------------------

GameUserData SaveAction::readProfile(const Json::Value& tree, const GameUserData& whenEmpty)
{
    // A tree that is no object yields the caller's values, but an object without the profile
    // member does not: it reads as isNew false with all counters 0.
    if (!tree.isObject()) return whenEmpty;
    const Json::Value& user = SafeJson::member(tree, SaveFileName::kProfileMember);
    GameUserData p;
    p.isNew = SafeJson::toBool(SafeJson::member(user, kIsNew), false);
    p.coinNum = readCounter(user, kCounters[PROP_COIN]);
    p.refreshNum = readCounter(user, kCounters[PROP_REFRESH]);
    p.bombNum = readCounter(user, kCounters[PROP_BOMB]);
    p.switchNum = readCounter(user, kCounters[PROP_SWITCH]);
    const Json::Value& themes = SafeJson::member(user, kThemes);
    for (int i = 0; i < SafeJson::size(themes); ++i) {
        // An element that is no theme number is dropped rather than kept as a bogus theme 0.
        int theme = 0;
        if (SafeJson::readInt(SafeJson::element(themes, i), theme)) p.themes.push_back(theme);
    }
    return p;
}

// Rewrites the flag and the four counters in readable form, so that the change that follows works
// on valid values; a stored counter of -5 becomes 0.
void SaveAction::normaliseProfile(Json::Value& tree)
{
    // Read before profileOf, which makes the tree an object: the other way round, an empty tree
    // would no longer give new-player values and isNew would be stored as false.
    const GameUserData p = readProfile(tree, GameUserData());
    Json::Value& user = profileOf(tree);
    user[kIsNew] = p.isNew;
    user[kCounters[PROP_COIN]] = p.coinNum;
    user[kCounters[PROP_REFRESH]] = p.refreshNum;
    user[kCounters[PROP_BOMB]] = p.bombNum;
    user[kCounters[PROP_SWITCH]] = p.switchNum;
    // The list is written only once there is a theme in it, and kept as read.
    if (user.isMember(kThemes) || !p.themes.empty()) {
        Json::Value themes(Json::arrayValue);
        for (int theme : p.themes) themes.append(theme);
        user[kThemes] = std::move(themes);
    }
}

SaveAction& SaveAction::addProp(PropType kind, int amount)
{
    const char* name = counterName(kind);
    // Noted when the action is built, before it is known whether the change will be granted;
    // repeated calls for one kind add repeated entries.
    if (name) m_addressed.push_back(kind);
    return change(SAVE_PROFILE, [name, amount](Json::Value& tree) {
        normaliseProfile(tree);
        if (name) {
            Json::Value& user = profileOf(tree);
            // Summed wide: a large reward on a large balance must not wrap around.
            const long long sum = static_cast<long long>(readCounter(user, name)) + amount;
            // Holding 5 and adding -8 stores 0 and is still granted; spendProp is the method that
            // refuses.
            user[name] = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
        }
        return REFUSAL_NONE;
    });
}

SaveAction& SaveAction::spendProp(PropType kind, int amount)
{
    const char* name = counterName(kind);
    if (name) m_addressed.push_back(kind);
    return change(SAVE_PROFILE, [name, amount](Json::Value& tree) {
        normaliseProfile(tree);
        // A negative amount would raise the balance in the subtraction below, so it is granted
        // without touching the counter, as is a kind that has none.
        if (!name || amount <= 0) return REFUSAL_NONE;
        Json::Value& user = profileOf(tree);
        const int held = readCounter(user, name);
        // Holding 50, a spend of 50 leaves 0, while a spend of 51 is refused with the counter
        // unchanged.
        if (held < amount) return REFUSAL_NOT_COVERED;
        user[name] = held - amount;
        return REFUSAL_NONE;
    });
}

SaveAction& SaveAction::buyTheme(int theme)
{
    return change(SAVE_PROFILE, [theme](Json::Value& tree) {
        normaliseProfile(tree);
        Json::Value& user = profileOf(tree);
        if (ownsTheme(SafeJson::member(user, kThemes), theme)) return REFUSAL_OWNED;
        SafeJson::asArray(user[kThemes]).append(theme);
        return REFUSAL_NONE;
    });
}

// --- the key-value store ---------------------------------------------------------------------------

Json::Value& SaveAction::storeOf(Json::Value& tree)
{
    // A top level or a store member that is not an object holds nothing readable and is
    // replaced by an object.
    return SafeJson::asObject(SafeJson::asObject(tree)[SaveFileName::kStoreMember]);
}

namespace {

SaveAction::Change setKey(const std::string& key, Json::Value value)
{
    return [key, value](Json::Value& tree) {
        SaveAction::storeOf(tree)[key] = value;
        return REFUSAL_NONE;
    };
}

} // namespace

SaveAction& SaveAction::setInt(const std::string& key, int value)
{
    return change(SAVE_STORE, setKey(key, Json::Value(value)));
}

SaveAction& SaveAction::setInt64(const std::string& key, std::int64_t value)
{
    return change(SAVE_STORE, setKey(key, Json::Value(static_cast<Json::Int64>(value))));
}

SaveAction& SaveAction::setBool(const std::string& key, bool value)
{
    return change(SAVE_STORE, setKey(key, Json::Value(value)));
}

SaveAction& SaveAction::setFloat(const std::string& key, float value)
{
    // JSON reals are doubles; widening is exact, so narrowing the same double gives the float
    // back.
    return change(SAVE_STORE, setKey(key, Json::Value(static_cast<double>(value))));
}

SaveAction& SaveAction::setString(const std::string& key, const std::string& value)
{
    return change(SAVE_STORE, setKey(key, Json::Value(value)));
}

SaveAction& SaveAction::raiseInt(const std::string& key, int value)
{
    return change(SAVE_STORE, [key, value](Json::Value& tree) {
        Json::Value& store = storeOf(tree);
        int held = 0;
        // With 7 stored, 5 changes nothing and 9 replaces it; a missing or unreadable value is
        // replaced even by a negative one.
        if (!SafeJson::readInt(SafeJson::member(store, key), held) || held < value) store[key] = value;
        return REFUSAL_NONE;
    });
}

SaveAction& SaveAction::countUp(const std::string& key, int limit)
{
    return change(SAVE_STORE, [key, limit](Json::Value& tree) {
        Json::Value& store = storeOf(tree);
        int held = 0;
        SafeJson::readInt(SafeJson::member(store, key), held);
        // A count already at or above the limit is left alone, not lowered, and staying below an
        // int limit keeps held + 1 from overflowing.
        if (held < limit) store[key] = held + 1;
        return REFUSAL_NONE;
    });
}

// --- the snapshot ------------------------------------------------------------------------------------

SaveAction& SaveAction::setGame(const GameData& record)
{
    // Members the game does not know survive; a part of the tree that has the wrong shape for
    // what is written into it is replaced.
    return change(SAVE_SNAPSHOT, [record](Json::Value& tree) {
        Json::Value& game = SafeJson::asObject(SafeJson::asObject(tree)[SaveFileName::kSnapshotMember]);
        game["score"] = record.score;
        Json::Value& cells = SafeJson::asArray(game["data"]);
        for (Json::ArrayIndex x = 0; x < GameData::kColumns; ++x) {
            Json::Value& column = SafeJson::asArray(cells[x]);
            for (Json::ArrayIndex y = 0; y < GameData::kRows; ++y) {
                // Indexing past the end of a JSON array extends it, so short columns grow to ten
                // rows; column 2, row 3 comes from cells[23].
                column[y] = record.cells[x * GameData::kRows + y];
            }
        }
        Json::Value& types = SafeJson::asArray(game["groupData"]);
        Json::Value& kinds = SafeJson::asArray(game["groupImgData"]);
        for (Json::ArrayIndex i = 0; i < GameData::kTraySlots; ++i) {
            types[i] = record.trayType[i];
            kinds[i] = record.trayKind[i];
        }
        return REFUSAL_NONE;
    });
}

// --- the game in play ----------------------------------------------------------------------------

SaveAction& SaveAction::leavesGame(const GameData& record)
{
    // Only remembers the record and queues no snapshot change; a later call replaces it.
    m_gameLeft = record;
    return *this;
}

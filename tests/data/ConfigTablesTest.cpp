/*
 * Feeds small JSON tables to the configuration readers and checks what the lookups answer
 * afterwards, on good, damaged, absent and repeated input. A test writes a file under config/ or
 * passes the text itself, calls one reader or readGameCongfig for the five tables together, then
 * asks the getters, which answer from what the last read left. The readers' messages collect in
 * the fixture's log, so a test that counts them over several reads clears it before each. Files
 * have to be in place before the read, since a reader takes an absent file as an empty table.
 */
#include "DataFixture.hpp"

#include <algorithm>
#include <functional>

namespace {

class ConfigTablesTest : public DataFixture {
protected:
    // The assertion sits in a void helper, so a failed write ends this function and marks the test
    // failed, but the calling test still runs on.
    void writeConfig(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(content.write("config/" + name, text));
    }
};

// Type 5 appears twice with different sizes, and in the families [5, 6] and [7, 5, 8], so a lookup
// shows by its answer which entry it took. The comment inside the text is deliberate input: the
// reader has to accept it.
const char* const kGroups = R"({
    // two shapes, and 5 in two families
    "GroupData": [
        {"type": 1, "x_cnt": 1, "y_cnt": 1, "data": [1]},
        {"type": 5, "x_cnt": 2, "y_cnt": 2, "data": [1, 1, 0, 1]},
        {"type": 5, "x_cnt": 9, "y_cnt": 9, "data": []}
    ],
    "Classify": [[5, 6], [1], [7, 5, 8]]
})";

// Columns are kind, id, count, bonus, price. Kind 0 rows are coin packs and stand between the
// other kinds, so the split has to keep file order. Id 1 is used by two packs (500 and 999), and
// kinds 2 and 4 have two rows each, to tell the first match from a later one.
const char* const kShop = R"({"ShopData": {"StoreList": [
    [0, 0, 30, 0, 0],
    [4, 1, 1, 0, 12.9],
    [0, 1, 500, 0, 0.99],
    [2, 1, 1, 0, 90],
    [4, 2, 1, 0, 50],
    [2, 2, 3, 1, 240.5],
    [0, 1, 999, 0, 1.99]
]}})";

TEST_F(ConfigTablesTest, ShapesAndFamiliesFollowTheirLookupRules)
{
    writeConfig("GroupData.json", kGroups);
    config.readCubeGroupData();
    // Counts records, not distinct types: 1, 5 and 5 again make 3.
    EXPECT_EQ(config.getGroupTypeNum(), 3);

    GroupData five = config.getGroupDataByType(5);
    EXPECT_EQ(five.x_cnt, 2) << "first record of the type wins";
    EXPECT_EQ(five.data, (std::vector<int>{1, 1, 0, 1}));

    // A miss is no error: the lookup returns a zeroed record, so callers recognise it by its type
    // of 0.
    GroupData none = config.getGroupDataByType(42);
    EXPECT_EQ(none.type, 0);
    EXPECT_EQ(none.x_cnt, 0);
    EXPECT_EQ(none.y_cnt, 0);
    EXPECT_TRUE(none.data.empty());

    // Families resolve the other way round from shapes: 5 is in the first and third family and the
    // third is returned, while a shape lookup stops at its first record.
    EXPECT_EQ(config.getGroupClassifyByType(5), (std::vector<int>{7, 5, 8})) << "last family wins";
    EXPECT_EQ(config.getGroupClassifyByType(1), (std::vector<int>{1}));
    EXPECT_TRUE(config.getGroupClassifyByType(42).empty());
}

TEST_F(ConfigTablesTest, ShopRowsSplitIntoCoinsAndPropsInFileOrder)
{
    writeConfig("ShopData.json", kShop);
    config.readShopData("");

    const std::vector<StoreData>& coins = config.getCoinDataList();
    ASSERT_EQ(coins.size(), 3u);
    // Index 1 is the second kind 0 row of the file, although a kind 4 row lies between it and the
    // first.
    EXPECT_EQ(coins[1].count, 500);
    EXPECT_FLOAT_EQ(coins[1].price, 0.99f);
    EXPECT_EQ(config.getCoinDataById(1).count, 500) << "first row with the id";
    EXPECT_EQ(config.getCoinDataById(7).count, 0);

    std::vector<StoreData> bombs = config.getPropDataListByType(PROP_BOMB);
    ASSERT_EQ(bombs.size(), 2u);
    EXPECT_EQ(bombs[1].bonus, 1);
    EXPECT_TRUE(config.getPropDataListByType(PROP_COIN).empty()) << "coin packs are not props";

    // The whole-number price drops the fraction, 12.9 to 12, and comes from the first kind 4 row,
    // not the second one at 50. getPropPrice has to agree with it for the same kind.
    EXPECT_EQ(config.getRelivePrice(), 12) << "first kind-4 row, 12.9 truncated";
    EXPECT_EQ(config.getPropPrice(PROP_RELIVE_PRICE), 12);
    EXPECT_EQ(config.getPropPrice(PROP_BOMB), 90);
    // No row of this kind exists in the table, and the price then reads as 0.
    EXPECT_EQ(config.getPropPrice(PROP_SPIN_PRICE), 0);
}

TEST_F(ConfigTablesTest, ShopOfCoinPacksOnlyHasNoPricesAndNoOffers)
{
    config.readShopData(R"({"ShopData": {"StoreList": [[0, 0, 30, 0, 0], [0, 1, 500, 0, 0.99]]}})");
    EXPECT_EQ(config.getCoinDataList().size(), 2u);
    // The range starts at PROP_COIN on purpose: the table does hold coin rows, yet they must not
    // show up as a prop price or a prop offer.
    for (PropType kind = PROP_COIN; kind <= PROP_SPIN_PRICE; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(config.getPropPrice(kind), 0);
        EXPECT_TRUE(config.getPropDataListByType(kind).empty());
    }
}

TEST_F(ConfigTablesTest, TextArgumentReplacesTheFile)
{
    // File and text share no values. Had the file been read, there would be three coin packs and a
    // slot 1 with file.png, so the checks below can tell the two sources apart. An empty argument,
    // as other tests pass, selects the file.
    writeConfig("ShopData.json", kShop);
    writeConfig("SpinReward.json", R"({"SpinReward": [[1, 0, "file.png", 10, 100]]})");
    config.readShopData(R"({"ShopData": {"StoreList": [[5, 1, 1, 0, 80]]}})");
    config.readSpinRewardData(R"({"SpinReward": [[3, 2, "text.png", 1, 100]]})");
    EXPECT_TRUE(config.getCoinDataList().empty());
    EXPECT_EQ(config.getPropPrice(PROP_SPIN_PRICE), 80);
    EXPECT_EQ(config.getSpinRewardData(3).icon, "text.png");
    EXPECT_EQ(config.getSpinRewardData(1).icon, "");
}

TEST_F(ConfigTablesTest, ThemeSpinAndDailyRowsAndTheirMisses)
{
    // Type 3 has two rows, 800.75 and 1, and the lookup below must give the first.
    writeConfig("ThemeData.json", R"({"ThemeData": [[1, 0], [3, 800.75], [3, 1]]})");
    writeConfig("SpinReward.json", R"({"SpinReward": [[2, 1, "prop_refresh.png", 3, 15]]})");
    writeConfig("DailyReward.json", R"({"DailyReward": [[7, 0, "prop_coin.png", 200]]})");
    config.readThemeData();
    config.readSpinRewardData("");
    config.readDailyRewardData();

    EXPECT_EQ(config.getThemeDataList().size(), 3u);
    EXPECT_FLOAT_EQ(config.getThemeDataByType(3).price, 800.75f);
    EXPECT_EQ(config.getThemeDataByType(4).type, 0);

    // Spin columns are slot, kind, icon, count, weight, so this row is slot 2, kind 1, three
    // pieces, weight 15. Daily rows are day, kind, icon, count.
    SpinRewardData slot = config.getSpinRewardData(2);
    EXPECT_EQ(slot.kind, PROP_REFRESH);
    EXPECT_EQ(slot.icon, "prop_refresh.png");
    EXPECT_EQ(slot.count, 3);
    EXPECT_EQ(slot.weight, 15);
    SpinRewardData noSlot = config.getSpinRewardData(1);
    EXPECT_EQ(noSlot.slot, 0);
    EXPECT_EQ(noSlot.icon, "");

    DailyRewardData day = config.getDailyRewardData(7);
    EXPECT_EQ(day.count, 200);
    EXPECT_EQ(day.icon, "prop_coin.png");
    EXPECT_EQ(config.getDailyRewardData(1).day, 0);
}

// A file that does not parse logs its own message once and leaves what its reader held.
TEST_F(ConfigTablesTest, ParseErrorIsLoggedAndKeepsTheTables)
{
    struct Case {
        const char* file;
        // Compared whole with the log, so the spelling matters and does not always follow the file
        // name: ShopData.json reports as shopData.json, SpinReward.json as rewardData.json.
        const char* message;
        std::function<void(GameConfig&)> read;
        // Boils the reader's tables down to one number that is 0 when they are empty. For the shop
        // that is 3 coin packs plus a price of 12, so 15.
        std::function<int(GameConfig&)> held;
    };
    const Case cases[] = {
        {"GroupData.json", "GroupData.json file parse error!",
         [](GameConfig& c) { c.readCubeGroupData(); },
         [](GameConfig& c) { return c.getGroupTypeNum() + int(c.getGroupClassifyByType(5).size()); }},
        {"ShopData.json", "shopData.json file parse error!", [](GameConfig& c) { c.readShopData(""); },
         [](GameConfig& c) { return int(c.getCoinDataList().size()) + c.getRelivePrice(); }},
        {"SpinReward.json", "rewardData.json file parse error!",
         [](GameConfig& c) { c.readSpinRewardData(""); },
         [](GameConfig& c) { return c.getSpinRewardData(1).weight; }},
        {"ThemeData.json", "ThemeData.json file parse error!", [](GameConfig& c) { c.readThemeData(); },
         [](GameConfig& c) { return int(c.getThemeDataList().size()); }},
        {"DailyReward.json", "DailyReward.json file parse error!",
         [](GameConfig& c) { c.readDailyRewardData(); },
         [](GameConfig& c) { return c.getDailyRewardData(1).count; }},
    };
    writeConfig("GroupData.json", kGroups);
    writeConfig("ShopData.json", kShop);
    writeConfig("SpinReward.json", R"({"SpinReward": [[1, 0, "a.png", 10, 100]]})");
    writeConfig("ThemeData.json", R"({"ThemeData": [[1, 0], [2, 500]]})");
    writeConfig("DailyReward.json", R"({"DailyReward": [[1, 0, "a.png", 20]]})");
    config.readGameCongfig();
    EXPECT_TRUE(log.empty());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const int before = c.held(config);
        // Without a value to lose, the comparison after the broken read would pass on empty tables
        // too.
        ASSERT_NE(before, 0);
        // An array left open, an empty place between commas, and a text with no value at all: each
        // counts as a parse error.
        for (const char* broken : {"{ \"unterminated\": [", "[1, 2,, 3]", "// only a comment"}) {
            SCOPED_TRACE(broken);
            writeConfig(c.file, broken);
            // With the log emptied first, the equality below also proves that the message came
            // once and nothing else was logged.
            log.clear();
            c.read(config);
            EXPECT_EQ(log, std::vector<std::string>{c.message});
            EXPECT_EQ(c.held(config), before);
        }
        // A missing file is no error: the tables are emptied without a message.
        ASSERT_EQ(::unlink(content.file(std::string("config/") + c.file).c_str()), 0);
        log.clear();
        c.read(config);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(c.held(config), 0);
    }
}

TEST_F(ConfigTablesTest, ReadingAgainReplacesInsteadOfAppending)
{
    writeConfig("GroupData.json", kGroups);
    writeConfig("ShopData.json", kShop);
    config.readGameCongfig();
    // Appending would double the numbers below: 6 shapes, 6 coin packs and 4 rows of kind 4.
    config.readGameCongfig();
    EXPECT_EQ(config.getGroupTypeNum(), 3);
    EXPECT_EQ(config.getCoinDataList().size(), 3u);
    EXPECT_EQ(config.getPropDataListByType(PROP_RELIVE_PRICE).size(), 2u);
}

// Values of the wrong type read as 0 or empty, numbers outside their range are held to it;
// nothing throws, rows keep their place, and each such member has a line naming it (beside the
// whole-file message, which only a file that does not parse gets).
TEST_F(ConfigTablesTest, WrongTypedValuesReadAsZeroOrEmpty)
{
    writeConfig("GroupData.json", R"({
        "GroupData": [{"type": "one", "x_cnt": [], "y_cnt": 1e300, "data": [1, "x", {}, 4]},
                      7,
                      {"type": 2, "data": {"a": 1}}],
        "Classify": {"not": "a list"}})");
    // Both 1e300 and 3e9 lie above the price limit, one in a kind 4 row and one in a bomb row, so
    // the list and the whole-number price can each be checked at the top.
    writeConfig("ShopData.json", R"({"ShopData": {"StoreList": [
        [4, 1, 1, 0, "free"], "row", [4, 2, 1, 0, 1e300], [2, 1, 1, 0, 3e9], {"a": 1}]}})");
    writeConfig("ThemeData.json", R"({"ThemeData": {"1": 0}})");
    writeConfig("SpinReward.json", R"({"SpinReward": [[1, 0, ["icon"], 10, "100"], [2, 0, 5, 1, 1]]})");
    writeConfig("DailyReward.json", R"(["DailyReward"])");
    config.readGameCongfig();
    // Each listed line must occur exactly once. Further lines in the log are not looked at here.
    for (const char* line : {
             "config/GroupData.json: GroupData[0].type: \"one\" is not a number, 0 used",
             "config/GroupData.json: GroupData[0].x_cnt: an array of 0 is not a number, 0 used",
             "config/GroupData.json: GroupData[0].y_cnt: 1e+300 is outside 0..10, 10 used",
             "config/GroupData.json: GroupData[0].data[1]: \"x\" is not a number, 0 used",
             "config/GroupData.json: GroupData[0].data[2]: an object is not a number, 0 used",
             "config/GroupData.json: GroupData[1]: 7 is not an object, read as an empty shape",
             "config/GroupData.json: GroupData[2].data: an object is not an array, no rows read",
             "config/GroupData.json: Classify: an object is not an array, no rows read",
             "config/ShopData.json: ShopData.StoreList[0][4]: \"free\" is not a number, 0 used",
             "config/ShopData.json: ShopData.StoreList[1]: \"row\" is not an array, its columns read as 0",
             "config/ShopData.json: ShopData.StoreList[2][4]: 1e+300 is outside 0..2147483648, 2147483648 used",
             "config/ThemeData.json: ThemeData: an object is not an array, no rows read",
             "config/SpinReward.json: SpinReward[0][2]: an array of 1 is not a string, \"\" used",
             "config/SpinReward.json: SpinReward[0][4]: \"100\" is not a number, 0 used",
         }) {
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "GroupData.json file parse error!"), 0);

    ASSERT_EQ(config.getGroupTypeNum(), 3);
    // The type "one" read as 0, so the record is found under 0. The element 7, read as an empty
    // shape, comes after it and does not hide it.
    GroupData first = config.getGroupDataByType(0);
    EXPECT_EQ(first.x_cnt, 0);
    EXPECT_EQ(first.y_cnt, 10) << "held to the board's size";
    // Unreadable cells turn into 0 in place instead of being dropped, since removing them would
    // shift the 4 and change the shape.
    EXPECT_EQ(first.data, (std::vector<int>{1, 0, 0, 4}));
    EXPECT_TRUE(config.getGroupDataByType(2).data.empty());
    EXPECT_TRUE(config.getGroupClassifyByType(0).empty());

    EXPECT_EQ(config.getCoinDataList().size(), 2u) << "rows that are no arrays read as kind 0";
    EXPECT_EQ(config.getRelivePrice(), 0) << "a price that is no number reads as 0";
    // A float cannot hold 2147483647 and rounds it to 2147483648, which is why the logged range
    // ends there. The int price on the next line has to stop at 2147483647, because 2147483648
    // does not fit an int.
    EXPECT_EQ(config.getPropDataListByType(PROP_RELIVE_PRICE)[1].price, 2147483647.0f) << "held to the top";
    EXPECT_EQ(config.getPropPrice(PROP_BOMB), 2147483647) << "beyond int range, held to it";

    EXPECT_TRUE(config.getThemeDataList().empty());
    EXPECT_EQ(config.getSpinRewardData(1).icon, "");
    // The text "100" is not converted to a number, whereas the number 5 in an icon column is
    // converted to text.
    EXPECT_EQ(config.getSpinRewardData(1).weight, 0);
    EXPECT_EQ(config.getSpinRewardData(2).icon, "5") << "a number reads as its text";
    // The file parses, but its top level is an array, so no daily row is found and the lookup
    // gives its zeroed record.
    EXPECT_EQ(config.getDailyRewardData(0).day, 0);
}

// One damaged member in each table: the line names the file and the member, the member takes
// its default or is held to its range, and the rest of the table is used. Amounts and prices
// are never negative: a negative count once took props away from the player who bought it.
TEST_F(ConfigTablesTest, DamagedMembersCostTheirOwnValueOnly)
{
    struct Case {
        const char* file;
        const char* text;
        const char* line;
        std::function<void(GameConfig&)> check;
    };
    const Case cases[] = {
        {"GroupData.json",
         R"({"GroupData": [{"type": 1, "x_cnt": 1e9, "y_cnt": 1, "data": [1]}, {"type": 2, "x_cnt": 2, "y_cnt": 1, "data": [1, 1]}]})",
         "config/GroupData.json: GroupData[0].x_cnt: 1000000000 is outside 0..10, 10 used",
         [](GameConfig& c) {
             EXPECT_EQ(c.getGroupDataByType(1).x_cnt, 10);
             EXPECT_EQ(c.getGroupDataByType(2).data, (std::vector<int>{1, 1}));
         }},
        {"GroupData.json", R"({"GroupData": [{"type": 2, "x_cnt": 1, "y_cnt": 1, "data": [1]}], "Classify": [[1, "two"], [3]]})",
         "config/GroupData.json: Classify[0][1]: \"two\" is not a number, 0 used",
         [](GameConfig& c) {
             // The bad entry keeps its place as 0 and the family after it is untouched.
             EXPECT_EQ(c.getGroupClassifyByType(1), (std::vector<int>{1, 0}));
             EXPECT_EQ(c.getGroupClassifyByType(3), (std::vector<int>{3}));
         }},
        {"ShopData.json", R"({"ShopData": {"StoreList": [[2, 1, -5, -1, 90], [0, 1, 500, 0, 0.99]]}})",
         "config/ShopData.json: ShopData.StoreList[0][2]: -5 is outside 0..2147483647, 0 used",
         [](GameConfig& c) {
             // This row has two values out of range, -5 and -1, and both become 0 while its price
             // of 90 stays usable. at() throws on an empty list, which fails the test instead of
             // reading past the end.
             EXPECT_EQ(c.getPropDataListByType(PROP_BOMB).at(0).count, 0);
             EXPECT_EQ(c.getPropDataListByType(PROP_BOMB).at(0).bonus, 0);
             EXPECT_EQ(c.getPropPrice(PROP_BOMB), 90);
             EXPECT_EQ(c.getCoinDataById(1).count, 500);
         }},
        {"ShopData.json", R"({"ShopData": {"StoreList": [[4, 1, 1, 0, -100], [0, 1, 500, 0, 0.99]]}})",
         "config/ShopData.json: ShopData.StoreList[0][4]: -100 is outside 0..2147483648, 0 used",
         [](GameConfig& c) {
             EXPECT_EQ(c.getRelivePrice(), 0);
             EXPECT_FLOAT_EQ(c.getCoinDataById(1).price, 0.99f);
         }},
        {"ThemeData.json", R"({"ThemeData": [[2, "cheap"], [3, 800]]})",
         "config/ThemeData.json: ThemeData[0][1]: \"cheap\" is not a number, 0 used",
         [](GameConfig& c) {
             EXPECT_EQ(c.getThemeDataByType(2).price, 0.0f);
             EXPECT_EQ(c.getThemeDataByType(3).price, 800.0f);
         }},
        {"SpinReward.json", R"({"SpinReward": [[1, 0, "a.png", 10, 250], [2, 1, "b.png", 3, 20]]})",
         "config/SpinReward.json: SpinReward[0][4]: 250 is outside 0..100, 100 used",
         [](GameConfig& c) {
             // Weights are held to 0..100, so 250 becomes 100 and the neighbouring row keeps its
             // icon.
             EXPECT_EQ(c.getSpinRewardData(1).weight, 100);
             EXPECT_EQ(c.getSpinRewardData(2).icon, "b.png");
         }},
        {"DailyReward.json", R"({"DailyReward": [[1, 0, "a.png", -20], [2, 2, "b.png", 1]]})",
         "config/DailyReward.json: DailyReward[0][3]: -20 is outside 0..2147483647, 0 used",
         [](GameConfig& c) {
             EXPECT_EQ(c.getDailyRewardData(1).count, 0);
             EXPECT_EQ(c.getDailyRewardData(2).kind, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeConfig(c.file, c.text);
        log.clear();
        // Reads the five tables although one file is present. The others are absent and read as
        // empty, and the file is removed after the checks so that the next case starts without it.
        config.readGameCongfig();
        EXPECT_EQ(std::count(log.begin(), log.end(), c.line), 1);
        c.check(config);
        ASSERT_EQ(::unlink(content.file(std::string("config/") + c.file).c_str()), 0);
    }
}

TEST_F(ConfigTablesTest, DeeplyNestedConfigurationIsAParseError)
{
    // Nesting 200000 deep would exhaust the stack of a parser that recursed without limit. The
    // read has to come back with the ordinary parse message instead, and with that line alone in
    // the log.
    writeConfig("GroupData.json", "{\"GroupData\": " + std::string(200000, '['));
    config.readCubeGroupData();
    EXPECT_EQ(log, std::vector<std::string>{"GroupData.json file parse error!"});
}

} // namespace

/*
 * Checks the content of the shipped configuration against what the game relies on: shapes and
 * their families, shop rows, themes, spin slots and sign-in days. SetUp loads the real files into
 * `config` once per test, and the tests then query it by type, slot or day. The shape tests turn
 * each grid into a set of cells, so that shapes can be compared, counted and rotated. Many checks
 * use ASSERT because later lines index or compare on the strength of them.
 */
#include "DataFixture.hpp"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace {

// The five configuration files the game ships, read through the game's own readers.
class ShippedContentTest : public DataFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the resource root is changed after it, because
        // readGameCongfig() has to find the shipped content. An entry in the log counts as a
        // failed load, and a fatal failure here keeps the test body from running.
        DataFixture::SetUp();
        eng::FileUtils::getInstance().setResourceRoot(std::string(GLINTWORK_SOURCE_DIR) + "/content");
        config.readGameCongfig();
        ASSERT_TRUE(log.empty()) << log.front();
    }

    static int cubes(const GroupData& shape)
    {
        return static_cast<int>(std::count_if(shape.data.begin(), shape.data.end(), [](int c) { return c != 0; }));
    }

    // The cells of a shape as (column, row) pairs.
    static std::set<std::pair<int, int>> cells(const GroupData& shape)
    {
        std::set<std::pair<int, int>> result;
        for (int r = 0; r < shape.y_cnt; ++r) {
            for (int c = 0; c < shape.x_cnt; ++c) {
                // The grid is stored row by row: in a shape 3 wide, index 4 is column 1 of row 1.
                if (shape.data[static_cast<std::size_t>(r * shape.x_cnt + c)] != 0) result.insert({c, r});
            }
        }
        return result;
    }

    // The shape turned a quarter clockwise, as cells of the same box size.
    static std::set<std::pair<int, int>> quarterTurn(const std::set<std::pair<int, int>>& cells, int height)
    {
        std::set<std::pair<int, int>> turned;
        // Column c becomes row height - 1 - c, so the box has to be square: in a 3 by 3 box (2, 0)
        // goes to (0, 0). The turn is clockwise when row 0 is taken as the bottom one.
        for (auto [c, r] : cells) turned.insert({r, height - 1 - c});
        return turned;
    }
};

TEST_F(ShippedContentTest, NineteenDistinctShapesNumberedOneToNineteen)
{
    ASSERT_EQ(config.getGroupTypeNum(), 19);
    std::set<std::set<std::pair<int, int>>> seen;
    std::map<int, int> countByCubes;
    for (int type = 1; type <= 19; ++type) {
        SCOPED_TRACE(type);
        GroupData shape = config.getGroupDataByType(type);
        ASSERT_EQ(shape.type, type);
        // cells() indexes the grid by the box size, so a shorter grid has to stop the test here.
        ASSERT_EQ(shape.data.size(), static_cast<std::size_t>(shape.x_cnt * shape.y_cnt));
        auto c = cells(shape);
        // The insert fails when an equal set of cells is already there. Together with the check
        // for empty rows and columns below, this also catches a copy that is merely shifted inside
        // a larger box.
        EXPECT_TRUE(seen.insert(c).second) << "shape repeated";
        // No empty row or column: the box is the shape's own.
        std::set<int> columns, rows;
        for (auto [x, y] : c) {
            columns.insert(x);
            rows.insert(y);
        }
        EXPECT_EQ(static_cast<int>(columns.size()), shape.x_cnt);
        EXPECT_EQ(static_cast<int>(rows.size()), shape.y_cnt);
        ++countByCubes[cubes(shape)];
    }
    // 1; lines of 2, 3, 4 and 5 (two each) with the two corners of 3 and 5 cubes (four each);
    // the squares of 4 and 9.
    EXPECT_EQ(countByCubes, (std::map<int, int>{{1, 1}, {2, 2}, {3, 6}, {4, 3}, {5, 6}, {9, 1}}));
}

TEST_F(ShippedContentTest, EveryShapeIsInExactlyOneFamilyOfLookalikes)
{
    for (int type = 1; type <= 19; ++type) {
        SCOPED_TRACE(type);
        std::vector<int> family = config.getGroupClassifyByType(type);
        ASSERT_FALSE(family.empty());
        // Families are disjoint: every member names the same family.
        for (int other : family) EXPECT_EQ(config.getGroupClassifyByType(other), family);
    }
    // Corners: each family member is a quarter turn of the one before it.
    for (int first : {12, 16}) {
        std::vector<int> family = config.getGroupClassifyByType(first);
        ASSERT_EQ(family.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            GroupData shape = config.getGroupDataByType(family[i]);
            // The index wraps, so the last member turned once more has to give the first again.
            GroupData next = config.getGroupDataByType(family[(i + 1) % 4]);
            EXPECT_EQ(quarterTurn(cells(shape), shape.y_cnt), cells(next)) << family[i];
        }
    }
    // Lines: the same length lying and standing.
    for (int horizontal : {2, 4, 6, 8}) {
        GroupData lying = config.getGroupDataByType(horizontal);
        GroupData standing = config.getGroupDataByType(horizontal + 1);
        EXPECT_EQ(config.getGroupClassifyByType(horizontal), (std::vector<int>{horizontal, horizontal + 1}));
        EXPECT_EQ(lying.y_cnt, 1);
        EXPECT_EQ(standing.x_cnt, 1);
        EXPECT_EQ(lying.x_cnt, standing.y_cnt);
    }
    EXPECT_EQ(config.getGroupClassifyByType(10), (std::vector<int>{10, 11}));
    EXPECT_EQ(config.getGroupClassifyByType(1), (std::vector<int>{1}));
}

TEST_F(ShippedContentTest, ShopHasTheRowsTheScreensAskFor)
{
    const std::vector<StoreData>& coins = config.getCoinDataList();
    ASSERT_GE(coins.size(), 2u);
    EXPECT_EQ(coins[0].id, 0) << "the free video row comes first";
    EXPECT_GT(coins[0].count, 0);
    // Starts after the free row, which has no price to check. The first paid pack is still
    // compared with it, so it has to give more than the free video does.
    for (std::size_t i = 1; i < coins.size(); ++i) {
        EXPECT_EQ(coins[i].id, static_cast<int>(i));
        EXPECT_GT(coins[i].price, 0.0f);
        EXPECT_GT(coins[i].count, coins[i - 1].count) << "bigger packs give more";
    }
    for (PropType kind : {PROP_REFRESH, PROP_BOMB, PROP_SWITCH}) {
        SCOPED_TRACE(kind);
        std::vector<StoreData> offers = config.getPropDataListByType(kind);
        EXPECT_GE(offers.size(), 2u);
        EXPECT_LE(offers.size(), 3u);
        for (const StoreData& offer : offers) EXPECT_GT(offer.price, 0.0f);
    }
    EXPECT_EQ(config.getPropDataListByType(PROP_RELIVE_PRICE).size(), 1u);
    EXPECT_EQ(config.getPropDataListByType(PROP_SPIN_PRICE).size(), 1u);
    EXPECT_GT(config.getRelivePrice(), 0);
    EXPECT_GT(config.getPropPrice(PROP_SPIN_PRICE), 0);
}

TEST_F(ShippedContentTest, FiveThemesWithTheFirstFree)
{
    const std::vector<ThemeData>& themes = config.getThemeDataList();
    ASSERT_EQ(themes.size(), 5u);
    // Themes are stored in order of type, counted from 1: type 3 is at index 2.
    for (int type = 1; type <= 5; ++type) EXPECT_EQ(themes[static_cast<std::size_t>(type - 1)].type, type);
    EXPECT_EQ(config.getThemeDataByType(1).price, 0.0f);
    for (int type = 2; type <= 5; ++type) EXPECT_GT(config.getThemeDataByType(type).price, 0.0f);
}

TEST_F(ShippedContentTest, SpinSlotsOneToEightWeighExactlyOneHundred)
{
    int total = 0;
    for (int slot = 1; slot <= 8; ++slot) {
        SCOPED_TRACE(slot);
        SpinRewardData reward = config.getSpinRewardData(slot);
        ASSERT_EQ(reward.slot, slot);
        // The two bounds rely on the order of the PropType values, so a kind added to the enum can
        // change what passes.
        EXPECT_GE(reward.kind, PROP_COIN);
        EXPECT_LE(reward.kind, PROP_SWITCH);
        EXPECT_GT(reward.count, 0);
        EXPECT_GT(reward.weight, 0);
        // Needs a name of at least 4 characters: for a shorter one the subtraction wraps round and
        // substr() throws.
        EXPECT_EQ(reward.icon.substr(reward.icon.size() - 4), ".png");
        total += reward.weight;
    }
    EXPECT_EQ(total, 100);
}

TEST_F(ShippedContentTest, SevenSignInDaysWithTheBestOnTheLast)
{
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        DailyRewardData reward = config.getDailyRewardData(day);
        ASSERT_EQ(reward.day, day);
        EXPECT_GT(reward.count, 0);
        EXPECT_FALSE(reward.icon.empty());
        // Only coin rewards are compared, since counts of different kinds do not measure the same
        // thing. The last day is left out because it cannot be less than itself.
        if (day < 7 && reward.kind == PROP_COIN) {
            EXPECT_LT(reward.count, config.getDailyRewardData(7).count);
        }
    }
    EXPECT_EQ(config.getDailyRewardData(7).kind, PROP_COIN);
}

} // namespace

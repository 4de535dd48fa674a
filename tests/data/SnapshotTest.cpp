/*
 * Checks how the game record is saved to and restored from GameData.dat. The tests save a record
 * through `config` or write JSON by hand, then compare the record read back, the stored tree or
 * both. They fix the layout by column, the survival of unknown members and the values used where
 * data is missing.
 */
#include "DataFixture.hpp"

namespace {

using SnapshotTest = DataFixture;

GameData numberedRecord()
{
    GameData record;
    record.score = 880;
    // Gives -1 at multiples of 9 and values from 1 to 8 elsewhere. Cell 37 holds 6 and cell 73
    // holds 2, so swapping x and y would show up in the layout test.
    for (int i = 0; i < 100; ++i) record.cells[i] = i % 9 == 0 ? -1 : i % 8 + 1;
    record.trayType[0] = 19;
    record.trayType[1] = -1;
    record.trayType[2] = 4;
    record.trayKind[0] = 8;
    record.trayKind[1] = 0;
    record.trayKind[2] = 1;
    return record;
}

void expectSame(const GameData& a, const GameData& b)
{
    EXPECT_EQ(a.score, b.score);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.cells[i], b.cells[i]) << "cell " << i;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.trayType[i], b.trayType[i]) << "slot " << i;
        EXPECT_EQ(a.trayKind[i], b.trayKind[i]) << "slot " << i;
    }
}

TEST_F(SnapshotTest, MissingFileGivesAnEmptyRecord)
{
    std::unique_ptr<GameData> record = config.getGameData();
    ASSERT_NE(record, nullptr);
    expectSame(*record, GameData());
}

TEST_F(SnapshotTest, SavedRecordReadsBackAndIsLaidOutByColumn)
{
    const GameData saved = numberedRecord();
    config.saveGameData(saved);
    expectSame(*config.getGameData(), saved);

    Json::Value game = savedTree("GameData.dat")["GameData"];
    ASSERT_EQ(game["data"].size(), 10u);
    EXPECT_EQ(game["data"][3].size(), 10u);
    EXPECT_EQ(game["data"][3][7], saved.cells[37]) << "data[x][y] is cells[x * 10 + y]";
    // The tray is stored as two parallel arrays, shapes in `groupData` and kinds in
    // `groupImgData`, with the slot as the index.
    EXPECT_EQ(game["groupData"], tree("[19, -1, 4]"));
    EXPECT_EQ(game["groupImgData"], tree("[8, 0, 1]"));
    EXPECT_EQ(game["score"], 880);
}

TEST_F(SnapshotTest, SaveKeepsMembersTheGameDoesNotKnow)
{
    ASSERT_TRUE(writable.write("GameData.dat", R"({"version": 2,
        "GameData": {"note": "kept", "score": 5, "data": [[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]]}})"));
    config.saveGameData(numberedRecord());
    Json::Value saved = savedTree("GameData.dat");
    EXPECT_EQ(saved["version"], 2);
    EXPECT_EQ(saved["GameData"]["note"], "kept");
    // The save overwrites the ten cells it knows inside the existing array, so index 10 keeps its
    // value.
    EXPECT_EQ(saved["GameData"]["data"][0][10], 11) << "an eleventh cell of a column is kept too";
    expectSame(*config.getGameData(), numberedRecord());
}

TEST_F(SnapshotTest, ShortDataFillsTheMissingColumnsAndSlotsWithZero)
{
    std::string rows;
    for (int x = 0; x < 5; ++x) rows += std::string(x ? "," : "") + "[1, 1, 1, 1, 1, 1, 1, 1, 1, 1]";
    ASSERT_TRUE(writable.write("GameData.dat", "{\"GameData\": {\"score\": 40, \"data\": [" + rows +
                                                   "], \"groupData\": [3], \"groupImgData\": []}}"));
    std::unique_ptr<GameData> record = config.getGameData();
    EXPECT_EQ(record->score, 40);
    for (int x = 0; x < 10; ++x) {
        // Five full columns cover cells 0 to 49; cells 50 to 99 have no data.
        for (int y = 0; y < 10; ++y) EXPECT_EQ(record->cells[x * 10 + y], x < 5 ? 1 : 0) << x << "," << y;
    }
    EXPECT_EQ(record->trayType[0], 3);
    // A missing slot reads as 0, not as the -1 that a saved slot can hold.
    EXPECT_EQ(record->trayType[1], 0);
    EXPECT_EQ(record->trayKind[0], 0);
}

} // namespace

#include "DataFixture.hpp"

#include "data/SaveFileDump.hpp"

namespace {

using SaveFileDumpTest = DataFixture;

TEST_F(SaveFileDumpTest, FilesShowTheirTreesOrWhyThereIsNone)
{
    EXPECT_EQ(SaveFileDump::files(),
              tree(R"({"UserDefualt.dat": null, "UserData.dat": null, "GameData.dat": null})"));

    config.setGameUserDefaultIntForKey("Best_Score", 120);
    ASSERT_TRUE(writable.write("UserData.dat", R"({"userdata": {"coinNum": 3)"));
    ASSERT_TRUE(writable.write("GameData.dat", ""));
    EXPECT_EQ(SaveFileDump::files(), tree(R"({"UserDefualt.dat": {"UserDefault": {"Best_Score": 120}},
        "UserData.dat": "unparseable", "GameData.dat": "unparseable"})"));
}

TEST_F(SaveFileDumpTest, PropsAreTheProfileCounters)
{
    EXPECT_EQ(SaveFileDump::props(), tree(R"({"coins": 0, "refresh": 0, "bomb": 0, "switch": 0})"));
    config.readUserData();
    config.addPropNum(PROP_COIN, 25);
    config.addPropNum(PROP_SWITCH, 2);
    EXPECT_EQ(SaveFileDump::props(), tree(R"({"coins": 25, "refresh": 0, "bomb": 0, "switch": 2})"));
}

} // namespace

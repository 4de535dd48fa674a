// The key names are those of the players' stored files: a name spelt otherwise would read every
// stored value as its default.
#include "data/PropType.hpp"
#include "data/SaveFileNames.hpp"
#include "data/StoreKeys.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares constants only, so it needs no DataFixture and touches no file.
TEST(StoreKeysTest, EveryNameIsSpeltAsTheStoredFilesHaveIt)
{
    struct Case {
        const char* name;
        // Written out as a literal, not taken from the constant, so that changing the constant
        // alone fails the test.
        const char* stored;
    };
    // The store's file is "UserDefualt.dat" but the member inside it is "UserDefault": the two
    // spellings differ and both must stay. The kCounters rows are indexed by PropType, so they
    // also catch a reordering of either side, such as PROP_BOMB reading "switchNum".
    const Case cases[] = {
        {StoreKey::kBestScore, "Best_Score"},         {StoreKey::kIsSaveData, "IsSaveData"},
        {StoreKey::kCurrentTheme, "Current_Theme"},   {StoreKey::kTodaySign, "Today_Sign"},
        {StoreKey::kSignIndex, "Sign_Index"},         {StoreKey::kTodayStamp, "Today_Stamp"},
        {StoreKey::kTomorrowStamp, "Tomorrow_Stamp"}, {StoreKey::kSpinState, "Spin_State"},
        {StoreKey::kVideoTimes, "Video_Times"},       {StoreKey::kMusic, "_music"},
        {StoreKey::kEffect, "_effect"},               {StoreKey::kNewPlayer, "New_Player"},
        {SaveFileName::kStore, "UserDefualt.dat"},    {SaveFileName::kStoreMember, "UserDefault"},
        {SaveFileName::kProfile, "UserData.dat"},     {SaveFileName::kProfileMember, "userdata"},
        {SaveFileName::kSnapshot, "GameData.dat"},    {SaveFileName::kSnapshotMember, "GameData"},
        {ProfileKey::kIsNew, "isNew"},                {ProfileKey::kThemes, "themes"},
        {ProfileKey::kCounters[PROP_COIN], "coinNum"}, {ProfileKey::kCounters[PROP_REFRESH], "refreshNum"},
        {ProfileKey::kCounters[PROP_BOMB], "bombNum"}, {ProfileKey::kCounters[PROP_SWITCH], "switchNum"},
    };
    // The std::string makes this compare characters; two const char* would be compared by address.
    for (const Case& c : cases) EXPECT_EQ(std::string(c.name), c.stored);
}

} // namespace

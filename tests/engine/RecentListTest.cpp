#include "engine/base/RecentList.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A record that would grow for the whole run keeps at most its capacity of the most recent
// entries, in order, and counts every entry it let go.
TEST(RecentListTest, KeepsTheMostRecentEntriesAndCountsTheOthers)
{
    struct Case {
        std::size_t capacity;
        int pushes;
    };
    const Case cases[] = {{10, 0}, {10, 10}, {10, 11}, {10, 95}, {1, 5}, {10000, 25001}, {7, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " / " + std::to_string(c.pushes));
        eng::RecentList<int> list(c.capacity);
        for (int i = 0; i < c.pushes; ++i) list.push(i);
        const std::vector<int>& kept = list.entries();
        EXPECT_LE(kept.size(), c.capacity);
        EXPECT_EQ(list.dropped() + kept.size(), static_cast<std::size_t>(c.pushes));
        if (c.pushes > 0) {
            EXPECT_EQ(kept.back(), c.pushes - 1);
        }
        // The kept ones are the last pushed, in order, with none missing.
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i], static_cast<int>(list.dropped() + i));
        }
        if (static_cast<std::size_t>(c.pushes) >= c.capacity) {
            EXPECT_GE(kept.size(), c.capacity - c.capacity / 10) << "once full it stays nearly full";
        }
    }
    eng::RecentList<std::string> list(3);
    for (const char* s : {"a", "b", "c", "d"}) list.push(s);
    list.clear();
    EXPECT_TRUE(list.entries().empty());
    EXPECT_EQ(list.dropped(), 0u);
}

} // namespace

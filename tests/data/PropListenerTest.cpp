/*
 * Checks the callbacks that GameConfig runs when a prop counter is changed through addPropNum.
 * Tests register through listen, which remembers the ids so that TearDown can remove them. The
 * order is to change the counter, save the file and then tell the listeners, and the set of
 * listeners may change while they are being told.
 */
#include "DataFixture.hpp"

#include <utility>
#include <vector>

namespace {

class PropListenerTest : public DataFixture {
protected:
    void TearDown() override
    {
        // The listeners capture locals of the test by reference, and GameConfig outlives the test,
        // so none may stay registered. Ids already removed by the test are harmless here.
        for (int id : ids) config.removePropListener(id);
        DataFixture::TearDown();
    }
    int listen(GameConfig::PropListener listener)
    {
        ids.push_back(config.addPropListener(std::move(listener)));
        return ids.back();
    }
    std::vector<int> ids;
};

TEST_F(PropListenerTest, EveryCounterChangeIsToldAfterItIsSavedAndNothingElseIs)
{
    config.readUserData();
    std::vector<std::pair<PropType, int>> told;  // kind, the count saved on disk when told
    listen([&](PropType kind) {
        // The array covers kinds 0 to 3 only, so the lookup relies on listeners not being told
        // about kinds without a counter.
        static const char* const keys[] = {"coinNum", "refreshNum", "bombNum", "switchNum"};
        told.emplace_back(kind, savedTree("UserData.dat")["userdata"][keys[kind]].asInt());
    });

    config.addPropNum(PROP_BOMB, 3);
    config.addPropNum(PROP_REFRESH, -1);  // already 0: held there, still a use of the counter
    config.addPropNum(PROP_COIN, 40);
    config.addPropNum(PROP_RELIVE_PRICE, 5);  // no counter
    config.addPropNum(PROP_SPIN_PRICE, 5);
    config.addPropNum(9, 1);
    EXPECT_EQ(told, (std::vector<std::pair<PropType, int>>{{PROP_BOMB, 3}, {PROP_REFRESH, 0}, {PROP_COIN, 40}}));
}

TEST_F(PropListenerTest, NoProfileTellsNothing)
{
    int calls = 0;
    listen([&](PropType) { ++calls; });
    config.addPropNum(PROP_BOMB, 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(PropListenerTest, ListenersRemovedOrAddedWhileBeingToldAreSafe)
{
    config.readUserData();
    std::vector<std::string> calls;
    int second = 0;
    // The variable second is captured by reference because it gets its id only after this listener
    // is registered.
    int first = listen([&](PropType) {
        calls.push_back("first");
        config.removePropListener(second);  // not yet told this time: it must not be
        listen([&](PropType) { calls.push_back("added"); });
    });
    second = listen([&](PropType) { calls.push_back("second"); });
    config.addPropNum(PROP_SWITCH, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "a listener added while telling waits for the next change";

    config.removePropListener(first);
    config.removePropListener(first);  // twice: nothing
    config.removePropListener(12345);
    calls.clear();
    config.addPropNum(PROP_SWITCH, 1);
    // Only the listener added during the first change is left, which shows that the removal made
    // inside the callback lasted.
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(PropListenerTest, AListenerMayRemoveItselfWhileBeingTold)
{
    config.readUserData();
    int calls = 0;
    int self = 0;
    // The id exists only once listen returns, so self is captured by reference; a copy would still
    // hold 0 and remove nothing.
    self = listen([&](PropType) {
        ++calls;
        config.removePropListener(self);
    });
    config.addPropNum(PROP_BOMB, 1);
    config.addPropNum(PROP_BOMB, 1);
    EXPECT_EQ(calls, 1);
}

} // namespace

#include "DataFixture.hpp"

#include "data/SaveAction.hpp"

#include <climits>
#include <functional>

namespace {

class ProfileTest : public DataFixture {
protected:
    // Forgets the profile in memory and loads it again from the file.
    const GameUserData& reload()
    {
        config.resetForTests();
        config.readUserData();
        // The reset leaves no profile, but readUserData creates one even when there is no file, so
        // the pointer can be dereferenced.
        return *config.getGameUserData();
    }
};

TEST_F(ProfileTest, NewPlayerWithoutFileHasNewProfileValuesAndWritesNothing)
{
    EXPECT_EQ(config.getGameUserData(), nullptr);
    config.saveUserData();
    // These five coins are lost, not kept for later: all counters are 0 after the profile is
    // loaded below.
    config.addPropNum(PROP_COIN, 5);
    EXPECT_FALSE(writable.exists("UserData.dat")) << "no profile, nothing to save";

    config.readUserData();
    const GameUserData* profile = config.getGameUserData();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->isNew);
    for (PropType kind = PROP_COIN; kind <= PROP_SPIN_PRICE; ++kind) EXPECT_EQ(config.getPropNum(kind), 0);
    EXPECT_TRUE(profile->themes.empty());
    // Theme 1 counts as owned although the list of bought themes is empty.
    EXPECT_TRUE(config.isBuyTheme(1));
    EXPECT_FALSE(config.isBuyTheme(2));
    EXPECT_FALSE(writable.exists("UserData.dat"));
}

TEST_F(ProfileTest, AddPropNumClampsAndSavesOnEveryCall)
{
    config.readUserData();
    config.addPropNum(PROP_COIN, 300);
    config.addPropNum(PROP_COIN, -500);
    EXPECT_EQ(config.getPropNum(PROP_COIN), 0) << "not -200";
    EXPECT_EQ(savedTree("UserData.dat")["userdata"]["coinNum"], 0);

    config.addPropNum(PROP_BOMB, 2);
    config.addPropNum(PROP_SWITCH, 1);
    config.addPropNum(PROP_REFRESH, 4);
    EXPECT_EQ(reload().bombNum, 2);
    EXPECT_EQ(config.getPropNum(PROP_SWITCH), 1);
    EXPECT_EQ(config.getPropNum(PROP_REFRESH), 4);

    config.addPropNum(PROP_COIN, INT_MAX);
    config.addPropNum(PROP_COIN, INT_MAX);
    EXPECT_EQ(config.getPropNum(PROP_COIN), INT_MAX) << "no wrap-around";
    config.addPropNum(PROP_COIN, INT_MIN);
    EXPECT_EQ(config.getPropNum(PROP_COIN), 0);

    // Kinds without a counter change nothing, but the file is written all the same.
    for (PropType kind : {PROP_RELIVE_PRICE, PROP_SPIN_PRICE, -1}) {
        config.addPropNum(kind, 10);
        EXPECT_EQ(config.getPropNum(kind), 0);
        EXPECT_EQ(reload().bombNum, 2) << kind;
        ASSERT_EQ(::unlink(writable.file("UserData.dat").c_str()), 0);
        config.addPropNum(kind, 10);
        EXPECT_TRUE(writable.exists("UserData.dat")) << kind;
        // The save starts from the file as it is on disk, not from memory: a profile removed
        // from the disk is a new player's, and the game follows it.
        EXPECT_EQ(config.getPropNum(PROP_BOMB), 0) << kind;
        config.addPropNum(PROP_BOMB, 2);
    }
}

TEST_F(ProfileTest, BuyingThemesRecordsEachOnce)
{
    config.readUserData();
    EXPECT_FALSE(config.buyTheme(1));
    EXPECT_FALSE(writable.exists("UserData.dat")) << "buying theme 1 writes nothing";

    EXPECT_TRUE(config.buyTheme(3));
    // A theme already owned is refused, and the saved list [3, 2] shows it once, in order of
    // purchase.
    EXPECT_FALSE(config.buyTheme(3));
    EXPECT_TRUE(config.buyTheme(2));
    EXPECT_EQ(savedTree("UserData.dat")["userdata"]["themes"], tree("[3, 2]"));
    EXPECT_EQ(reload().themes, (std::vector<int>{3, 2}));
    EXPECT_TRUE(config.isBuyTheme(3));
    EXPECT_FALSE(config.isBuyTheme(4));
}

TEST_F(ProfileTest, ProfileWithoutThemesHasNoThemesMember)
{
    config.readUserData();
    config.flush();
    // The bytes are compared, so an empty "themes": [] would fail. The order of members in the
    // literal does not matter, as JsonCpp keeps object members sorted by name.
    EXPECT_EQ(writable.read("UserData.dat"), JsonText::styled(tree(R"({"userdata": {
        "isNew": true, "coinNum": 0, "refreshNum": 0, "bombNum": 0, "switchNum": 0}})")));
    EXPECT_TRUE(reload().themes.empty());
}

// A newer version's member, or one outside "userdata", is not the game's to drop: every save of
// the profile keeps it, whatever the save changes.
TEST_F(ProfileTest, EverySaveKeepsTheMembersTheGameDoesNotKnow)
{
    const std::string file = R"({"userdata": {"isNew": false, "coinNum": 120,
        "refreshNum": 1, "bombNum": 2, "switchNum": 3, "themes": [4], "extra": {"a": [1]}}, "other": 2})";
    struct Case {
        const char* name;
        std::function<void()> save;
        const char* changed;  // the members the save changes, merged over the file's
    };
    const Case cases[] = {
        {"a reward", [this] { config.addPropNum(PROP_COIN, 1); }, R"({"coinNum": 121})"},
        {"a prop used", [this] { config.saveAction(SaveAction().spendProp(PROP_BOMB, 1)); }, R"({"bombNum": 1})"},
        {"a purchase", [this] { config.saveAction(SaveAction().spendProp(PROP_COIN, 20).addProp(PROP_SWITCH, 2)); },
         R"({"coinNum": 100, "switchNum": 5})"},
        {"a theme bought", [this] { config.saveAction(SaveAction().spendProp(PROP_COIN, 100).buyTheme(3)); },
         R"({"coinNum": 20, "themes": [4, 3]})"},
        {"the profile saved as it is", [this] { config.saveUserData(); }, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writable.write("UserData.dat", file));
        config.resetForTests();
        config.readUserData();
        c.save();
        Json::Value expected = tree(file);
        const Json::Value changed = tree(c.changed);
        for (const std::string& member : changed.getMemberNames()) expected["userdata"][member] = changed[member];
        EXPECT_EQ(savedTree("UserData.dat"), expected);
    }
}

TEST_F(ProfileTest, ReadingAgainKeepsValuesWhenTheFileIsGone)
{
    config.readUserData();
    config.addPropNum(PROP_COIN, 70);
    ASSERT_EQ(::unlink(writable.file("UserData.dat").c_str()), 0);
    // A missing file does not reset a profile that is already loaded.
    config.readUserData();
    EXPECT_EQ(config.getPropNum(PROP_COIN), 70);
}

TEST_F(ProfileTest, CurrentThemeLivesInTheKeyValueStore)
{
    EXPECT_EQ(config.getCurrentThemeType(), 1);
    config.setCurrentThemeType(4);
    EXPECT_EQ(config.getGameUserDefaultIntForKey("Current_Theme", 0), 4);
    EXPECT_EQ(config.getCurrentThemeType(), 4);
}

// A "Current_Theme" that names no theme would leave every cube without pictures: it reads as
// the free theme 1, which is stored in its place. A theme that exists is left as it is.
TEST_F(ProfileTest, ACurrentThemeThatIsNoThemeFallsBackToThemeOneAndIsStored)
{
    struct Case {
        const char* stored;
        int theme;
        bool rewritten;
    };
    // Themes 1 to 5 exist, so 0 and 6 are the nearest values that get replaced. 5.5 reads as 5 and
    // stays in the file as 5.5. A string or null gives the default 1 without a write, because no
    // theme number was read.
    const Case cases[] = {
        {"0", 1, true},         {"6", 1, true},   {"-1", 1, true},   {"2147483647", 1, true},
        {"5.5", 5, false},      {"1", 1, false},  {"5", 5, false},   {"3", 3, false},
        {"\"4\"", 1, false},     {"null", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string bytes = std::string(R"({"UserDefault": {"Current_Theme": )") + c.stored + "}}";
        ASSERT_TRUE(writable.write("UserDefualt.dat", bytes));
        EXPECT_EQ(config.getCurrentThemeType(), c.theme);
        if (c.rewritten) {
            EXPECT_EQ(savedTree("UserDefualt.dat")["UserDefault"]["Current_Theme"], 1);
        } else {
            // Comparing bytes also catches a rewrite that would store the same value in a
            // different layout.
            EXPECT_EQ(writable.read("UserDefualt.dat"), bytes);
        }
        EXPECT_EQ(config.getCurrentThemeType(), c.theme);
    }
}

} // namespace

/*
 * Checks how the built-in player spends its props, first through the static choice functions on
 * hand-made boards, then in whole games. Each scenario test that needs a certain board stores a
 * saved game before play(), which writes the profile, launches, drives the player frame by frame
 * and leaves a dump in `state`. The assertions and counting helpers read that dump, so they
 * describe the latest play() only. Tests that play more than once call TearDown() and SetUp() in
 * between, so that each run starts from a new fixture.
 */
#include "ScenarioFixture.hpp"

#include "automation/AutoPlayer.hpp"
#include "automation/StateDump.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"

#include <algorithm>

#include <map>
#include <tuple>
#include <string>
#include <vector>

namespace {

using Cells = AutoPlayer::Cells;
using Shape = AutoPlayer::Shape;

// Value-initialised, so each cell starts as false, which means free.
Cells emptyCells() { return Cells{}; }

// A shape lists the {x, y} offsets of its cubes: the flat one runs along x, the tall one along y.
const Shape kFlatFive = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
const Shape kTallFive = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
const Shape kSingle = {{0, 0}};

// Every row blocked at x = 2 and x = 7: no five free cells side by side, room for columns.
Cells blockedForFlatFive()
{
    Cells cells = emptyCells();
    // The free runs in a row are x = 0..1, 3..6 and 8..9, at most four wide, while each free
    // column is ten high.
    for (int y = 0; y < 10; ++y) cells[2][y] = cells[7][y] = true;
    return cells;
}

// The type-to-shape lookup handed to chooseSwitch; a type outside the table gets the empty shape,
// which also marks an empty tray slot.
Shape shapeOf(int type)
{
    static const std::map<int, Shape> shapes = {{1, kSingle}, {8, kFlatFive}, {9, kTallFive}};
    auto it = shapes.find(type);
    return it == shapes.end() ? Shape{} : it->second;
}

TEST(AutoPlayerPropChoices, TheBombGoesForTheFirstCubeOfTheCommonestKind)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int>> cubes;  // x, y, kind
        std::pair<int, int> target;
    };
    // In the second case kind 4 has three cubes against one of kind 2; the lowest x among them is
    // 3, and there y = 2 comes before y = 9. In the third, kinds 7 and 3 have two cubes each, so
    // kind 3 wins, and (8, 9) precedes (9, 9).
    const std::vector<Case> cases = {
        {"an empty board", {}, {-1, -1}},
        {"the commonest kind, first in x then y", {{0, 0, 2}, {5, 1, 4}, {3, 9, 4}, {3, 2, 4}}, {3, 2}},
        {"a tie goes to the lower kind", {{0, 0, 7}, {1, 0, 7}, {9, 9, 3}, {8, 9, 3}}, {8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kind 0 is an empty cell, so the case without cubes leaves nothing to aim at and expects
        // {-1, -1}.
        AutoPlayer::Kinds kinds(10, std::vector<int>(10, 0));
        for (const auto& [x, y, kind] : c.cubes) kinds[x][y] = kind;
        EXPECT_EQ(AutoPlayer::bombTarget(kinds), c.target);
    }
}

TEST(AutoPlayerPropChoices, ASwitchOnlyForAPieceThatFitsNowhereWhileAShapeOfItsFamilyDoes)
{
    struct Case {
        const char* name;
        Cells cells;
        std::vector<Shape> tray;
        std::vector<std::vector<int>> families;
        int slot, type;
    };
    // One free cell at (0, 0) is too little for either five-cube shape, so no switch can help.
    Cells full = emptyCells();
    for (auto& column : full) column.fill(true);
    full[0][0] = false;
    // `families` lists, slot by slot, the types that the piece may turn into, its own included.
    // Slot -1 with type 0 means no switch. In the first case slot 1 holds type 8, which has no
    // room, and type 9 of its family fits a free column, hence 1 and 9.
    const std::vector<Case> cases = {
        {"the flat piece stands up", blockedForFlatFive(), {kSingle, kFlatFive, {}}, {{1}, {8, 9}, {}}, 1, 9},
        {"a piece that fits stays", emptyCells(), {kFlatFive}, {{8, 9}}, -1, 0},
        {"a family of one has nothing to offer", full, {{}, kTallFive}, {{}, {9}}, -1, 0},
        {"no shape of the family fits either", full, {kFlatFive}, {{8, 9}}, -1, 0},
        {"a slot the player cannot pick up now", blockedForFlatFive(), {kFlatFive}, {{}}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPlayer::SwitchChoice choice = AutoPlayer::chooseSwitch(c.cells, c.tray, c.families, shapeOf);
        EXPECT_EQ(choice.slot, c.slot);
        EXPECT_EQ(choice.type, c.type);
    }
}

TEST(AutoPlayerPropChoices, TheBoardIsJudgedAsItWillBeOnceItsFullLinesHaveCleared)
{
    Cells cells = emptyCells();
    for (int x = 0; x < 10; ++x) cells[x][4] = true;  // a full row, about to clear
    // Cell (3, 9) stays open so that column 3 is not a full line itself. Only row 4 clears, and
    // the cubes above do not drop into the gap: (3, 4) ends up free while (3, 5) stays filled.
    for (int y = 0; y < 9; ++y) cells[3][y] = true;  // with the row's cube, all but the top
    Cells after = AutoPlayer::afterClears(cells);
    EXPECT_FALSE(after[0][4]);
    EXPECT_FALSE(after[3][4]);
    EXPECT_TRUE(after[3][5]);
    const Shape threeByThree = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    EXPECT_TRUE(AutoPlayer::anyFits(after, {{}, threeByThree}));
    EXPECT_FALSE(AutoPlayer::anyFits(after, {{}, {}, {}})) << "an empty tray fits nowhere";
}

// The built-in player on a resumed game whose profile holds props.
class AutoPlayerPropsTest : public ScenarioFixture {
protected:
    // Plays for at most `seconds`, or until `untilSound` has started and a few frames more.
    void play(int refreshes, int bombs, int switches, double seconds, const std::string& untilSound = "", int coins = 0)
    {
        // The profile has to be on disk before the launch for the game to start with these props
        // and coins.
        writable->write("UserData.dat", "{\"userdata\": {\"isNew\": false, \"coinNum\": " + std::to_string(coins) +
                                            ", \"refreshNum\": " +
                                            std::to_string(refreshes) + ", \"bombNum\": " + std::to_string(bombs) +
                                            ", \"switchNum\": " + std::to_string(switches) + "}}");
        ASSERT_TRUE(launch(false));
        AutoPlayer player;
        auto* audio = dynamic_cast<eng::RecordingAudioPlayer*>(&eng::AudioPlayer::getInstance());
        ASSERT_NE(audio, nullptr);
        // Sixty frames make a second, so 5.0 seconds allow 300 frames; the loop ends sooner if
        // beforeFrame() returns true.
        int framesLeft = static_cast<int>(seconds * 60);
        bool heard = false;
        while (framesLeft-- > 0 && !player.beforeFrame(*session)) {
            session->frame();
            const auto& started = audio->getStartedEffects();
            if (!heard && !untilSound.empty() && std::find(started.begin(), started.end(), untilSound) != started.end()) {
                heard = true;
                // Three more frames let the effects of the prop reach the dump; the minimum keeps
                // this from running past the time limit.
                framesLeft = std::min(framesLeft, 3);
            }
        }
        state = StateDump::build(*session);
    }
    int soundCount(const std::string& file) const
    {
        // Each comparison adds 0 or 1, so a sound started twice counts twice.
        int n = 0;
        for (const Json::Value& sound : state["sounds"]) n += sound.asString() == file;
        return n;
    }
    int cubesOfKind(int kind) const
    {
        int n = 0;
        for (const Json::Value& column : state["board"]["cells"]) {
            for (const Json::Value& k : column) n += k.asInt() == kind;
        }
        return n;
    }
};

// Columns 2, 5 and 8 filled but for their top two cells: no 3 x 3 room, and no line a single
// cube could fill.
std::string noRoomForASquare()
{
    std::string cells = "[";
    for (int x : {2, 5, 8}) {
        // The free strips between the columns are two wide, and the open rows 8 and 9 are only two
        // high, so a 3 x 3 square has no place. The comma is left out while the string is still
        // the lone bracket.
        for (int y = 0; y < 8; ++y) cells += (cells.size() > 1 ? "," : "") + ("[" + std::to_string(x) + "," + std::to_string(y) + ",4]");
    }
    return cells + "]";
}

TEST_F(AutoPlayerPropsTest, ATrayThatFitsNowhereIsRefreshedAtOnce)
{
    // Once the single cube is down the square fits nowhere: the player refreshes before the
    // game-over check that follows the drop.
    storeSavedGame(noRoomForASquare(), "[[11,2],[1,5],[-1,0]]");
    play(1, 0, 0, 5.0, "sounds/refresh.mp3");
    EXPECT_EQ(soundCount("sounds/refresh.mp3"), 1);
    EXPECT_EQ(state["props"]["refresh"], 0);
    EXPECT_FALSE(contains(state["log"], "game over!"));
    // Slot 1 held the single cube that was dropped, so a piece there shows that the tray was dealt
    // anew.
    EXPECT_NE(state["board"]["tray"][1], Json::nullValue) << "a fresh tray of three";
}

TEST_F(AutoPlayerPropsTest, APieceThatFitsNowhereIsSwitchedToAShapeOfItsFamilyThatDoes)
{
    // Tray entries are [type, kind], and type -1 is an empty slot. Type 8 should become 9 while
    // its kind 6 is kept.
    storeSavedGame(kNoFiveInARow, "[[8,6],[1,2],[-1,0]]");
    // A refresh is in the profile too, so that the missing refresh sound below proves the order of
    // choice.
    play(1, 0, 1, 5.0, "sounds/selectturn.mp3");
    EXPECT_EQ(soundCount("sounds/selectturn.mp3"), 1);
    EXPECT_EQ(soundCount("sounds/refresh.mp3"), 0) << "the switch comes first";
    EXPECT_EQ(state["props"]["switch"], 0);
    EXPECT_EQ(state["board"]["tray"][0]["type"], 9);
    EXPECT_EQ(state["board"]["tray"][0]["kind"], 6);
}

TEST_F(AutoPlayerPropsTest, ACrowdedBoardIsBombedOnItsCommonestKind)
{
    // Rows 0..5 filled but for x = 9: 54 cubes, kind 3 in the even columns, kind 1 in the odd.
    std::string cells = "[";
    // Five even columns of six give 30 cubes of kind 3, four odd ones 24 of kind 1. The open
    // column x = 9 keeps the rows from being full.
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 6; ++y) {
            cells += (cells.size() > 1 ? "," : "") + ("[" + std::to_string(x) + "," + std::to_string(y) + "," +
                                                       std::to_string(x % 2 == 0 ? 3 : 1) + "]");
        }
    }
    cells += "]";
    storeSavedGame(cells, "[[1,2],[1,2],[1,2]]", 100);
    play(0, 1, 0, 9.0);
    EXPECT_EQ(soundCount("sounds/bomb_big.mp3"), 1);
    EXPECT_EQ(state["props"]["bomb"], 0);
    EXPECT_EQ(cubesOfKind(3), 0);
    // The saved score is 100 and the bomb takes 30 cubes; the check is a lower bound because drops
    // score as well.
    EXPECT_GE(state["board"]["score"].asInt(), 100 + 30);
}

TEST_F(AutoPlayerPropsTest, AStuckBoardIsBombedWhereThatMakesRoomAndEndsWhenNoPropCanHelp)
{
    struct Case {
        const char* what;
        std::string cells;
        int bombs;
        bool bombed;
    };
    // Posts of four kinds on the columns 2, 4, 6 and 8: no kind taken away leaves five in a row.
    std::string posts = "[";
    // Removing the post at x = 2 opens the widest gap, x = 0..3, still one short of the flat five.
    for (int x : {2, 4, 6, 8}) {
        for (int y = 0; y < 10; ++y) {
            posts += (posts.size() > 1 ? "," : "") + ("[" + std::to_string(x) + "," + std::to_string(y) + "," +
                                                      std::to_string(x / 2) + "]");
        }
    }
    posts += "]";
    const std::vector<Case> cases = {
        {"a wall's kind taken away gives five in a row", kNoFiveInARow, 1, true},
        {"no kind taken away would: the game ends as without props", posts, 1, false},
        {"no bomb at all", kNoFiveInARow, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeSavedGame(c.cells, "[[8,6],[-1,0],[-1,0]]");
        play(0, c.bombs, 0, 8.0);
        EXPECT_EQ(soundCount("sounds/bomb_big.mp3"), c.bombed ? 1 : 0);
        EXPECT_EQ(contains(state["log"], "game over!"), !c.bombed);
        // A bomb that cannot help must remain in the profile, so the second case still holds its
        // one.
        EXPECT_EQ(state["props"]["bomb"].asInt(), c.bombed ? 0 : c.bombs);
        // The next case needs a new session and new files, or this one's board and sounds would
        // carry over.
        TearDown();
        SetUp();
    }
}

TEST_F(AutoPlayerPropsTest, AReliveOfferedForTheCoinsAloneIsGivenUp)
{
    // No video (the player runs with none ready), coins for a relive: the offer comes, and the
    // built-in player, which relives only by a video, closes it.
    storeSavedGame(kNoFiveInARow, "[[8,6],[-1,0],[-1,0]]");
    play(0, 0, 0, 12.0, "", 500);
    EXPECT_TRUE(contains(state["log"], "game over!"));
    EXPECT_EQ(soundCount("sounds/opps.mp3"), 1) << "the relive was offered";
    EXPECT_TRUE(state["board"]["game_ended"].asBool()) << "and given up";
    // The relive dialog must be gone and the game-over dialog up, which tells a closed offer from
    // one still waiting.
    EXPECT_FALSE(hasLayer(state["layers"], "GameReliveDialog"));
    EXPECT_TRUE(hasLayer(state["layers"], "GameOverDialog"));
}

TEST_F(AutoPlayerPropsTest, AGameWithPropsPlaysTheSameForTheSameSeed)
{
    play(2, 2, 2, 400);
    // A copy, because the second play() overwrites `state`.
    const Json::Value first = state;
    // Both runs must reach the end within the 400 seconds, or the comparison would cover only part
    // of a game. The zero counts then show that all three props were used along the way.
    ASSERT_TRUE(first["board"]["game_ended"].asBool()) << "played to the end";
    EXPECT_EQ(first["props"]["refresh"], 0);
    EXPECT_EQ(first["props"]["bomb"], 0);
    EXPECT_EQ(first["props"]["switch"], 0);
    TearDown();
    SetUp();
    play(2, 2, 2, 400);
    EXPECT_EQ(state["board"]["score"], first["board"]["score"]);
    EXPECT_EQ(state["sounds"], first["sounds"]);
    // Equal times show that the second run took as long as the first, beyond reaching the same
    // score.
    EXPECT_EQ(state["time"], first["time"]);
}

} // namespace

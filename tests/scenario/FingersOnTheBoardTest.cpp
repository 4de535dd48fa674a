// Fingers on the board: the finger that picks a piece up owns its drag until it lifts or is
// taken away, a prop button or a screen opened meanwhile sends the piece back first, the app
// leaving cancels the drag, and a prop is not used again before what it started has arrived.
#include "ScenarioFixture.hpp"

#include "automation/PieceDrag.hpp"
#include "automation/SceneQuery.hpp"
#include "automation/StateDump.hpp"
#include "board/GameLayer.hpp"
#include "dialogs/GameTypeSelectDialog.hpp"
#include "engine/ui/Button.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

using Phase = eng::EventDispatcher::TouchPhase;

// A two-wide piece (type 2, switchable to type 3), a single cube and a square.
const char* const kTray = "[[2,6],[1,2],[10,3]]";

class FingersOnTheBoardTest : public ScenarioFixture {
public:
    // The saved game of kNoFiveInARow with kTray, props in stock, and the board come up.
    void startBoard(const std::string& props = R"("refreshNum": 3, "bombNum": 2, "switchNum": 1)")
    {
        storeSavedGame(kNoFiveInARow, kTray);
        writable->write("UserData.dat", R"({"userdata": {"isNew": false, "coinNum": 0, )" + props + "}}");
        ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 1.5}])"), ScriptRunner::Status::Finished) << error;
        board = GameLayer::getInstance();
        ASSERT_NE(board, nullptr);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) session->frame();
    }
    void touch(Phase phase, int finger, const eng::Vec2& at)
    {
        session->touch(phase, at, finger);
        session->frame();
    }
    // A tap of `finger` (the others stay where they are).
    void tap(int finger, const eng::Vec2& at)
    {
        touch(Phase::Began, finger, at);
        touch(Phase::Ended, finger, at);
    }
    eng::Vec2 slot(int i) const { return PieceDrag::pickUpPoint(*board, *board->getGroups()[static_cast<std::size_t>(i)]); }
    // Where a finger drops the piece of slot `i` with its first cube on the cell.
    eng::Vec2 dropAt(int i, int x, int y) const
    {
        return PieceDrag::dropPoint(*board, *board->getGroups()[static_cast<std::size_t>(i)], x, y);
    }
    // A finger picks the piece up and holds it over the board, lifted.
    void pickUp(int finger, int i, const eng::Vec2& over)
    {
        touch(Phase::Began, finger, slot(i));
        frames(8);
        touch(Phase::Moved, finger, over);
    }
    eng::Vec2 buttonAt(const std::string& path) const
    {
        eng::ui::Button* button = SceneQuery::findButton(path);
        EXPECT_NE(button, nullptr) << path;
        return button ? SceneQuery::centreOf(button) : eng::Vec2();
    }
    // Whether the piece of slot `i` rests in its slot, as the tray shows it.
    bool restsInSlot(int i) const
    {
        const CubeGroup* piece = board->getGroups()[static_cast<std::size_t>(i)];
        if (!piece || piece->getPosition() != piece->getStartPos()) return false;
        for (const auto& cube : piece->getCubes()) {
            if (cube->getPosition() != cube->getStartPos() || cube->getScale() != 0.5f) return false;
        }
        return true;
    }
    Json::Value dump() const { return StateDump::build(*session); }
    int cubes() const
    {
        int n = 0;
        for (const auto& column : board->getBoard()) {
            for (const Cube* cube : column) n += cube ? 1 : 0;
        }
        return n;
    }

    GameLayer* board = nullptr;
};

TEST_F(FingersOnTheBoardTest, TheFingerThatPicksAPieceUpOwnsItsDrag)
{
    struct Case {
        const char* name;
        // The second finger's part, once finger 0 holds the piece of slot 0 over cell (4, 4).
        std::function<void(FingersOnTheBoardTest&)> second;
    };
    const std::vector<Case> cases = {
        {"two pieces: the second finger neither takes the drag over nor drops its piece",
         [](FingersOnTheBoardTest& t) {
             const eng::Vec2 to = t.dropAt(1, 0, 9);
             t.touch(Phase::Began, 1, t.slot(1));
             t.frames(8);
             t.touch(Phase::Moved, 1, to);
             t.touch(Phase::Ended, 1, to);
             t.frames(10);
             EXPECT_TRUE(t.restsInSlot(1));
         }},
        {"one piece: a second finger on its slot does not move or drop it",
         [](FingersOnTheBoardTest& t) {
             const eng::Vec2 elsewhere = t.dropAt(0, 5, 0);
             t.touch(Phase::Began, 1, t.slot(0));
             t.touch(Phase::Moved, 1, elsewhere);
             t.touch(Phase::Ended, 1, elsewhere);
         }},
        {"a second finger cancelled: the first still drags",
         [](FingersOnTheBoardTest& t) {
             t.touch(Phase::Began, 1, t.slot(2));
             t.touch(Phase::Cancelled, 1, t.slot(2));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBoard();
        const int score = board->getScore();
        const eng::Vec2 over = dropAt(0, 4, 4);
        pickUp(0, 0, dropAt(0, 3, 3));
        c.second(*this);
        ASSERT_EQ(board->getSelectedGroup(), board->getGroups()[0]) << "finger 0 still holds its piece";
        EXPECT_EQ(cubes(), 20) << "nothing was dropped by the second finger";
        touch(Phase::Moved, 0, over);
        touch(Phase::Ended, 0, over);
        frames(30);
        EXPECT_EQ(board->getGroups()[0], nullptr) << "finger 0 dropped its piece";
        EXPECT_NE(board->getBoard()[4][4], nullptr);
        EXPECT_NE(board->getBoard()[5][4], nullptr);
        EXPECT_EQ(board->getScore(), score + 2);
        TearDown();
        SetUp();
    }
}

TEST_F(FingersOnTheBoardTest, AButtonTappedByAnotherFingerSendsTheHeldPieceBackFirst)
{
    struct Case {
        const char* name;
        const char* button;
        // After the tap and the piece's return: what the tap did.
        std::function<void(FingersOnTheBoardTest&)> then;
    };
    const std::vector<Case> cases = {
        {"the bomb: armed, the piece back in its slot", "PropUI/Button_Bomb",
         [](FingersOnTheBoardTest& t) {
             EXPECT_EQ(t.board->getArmedProp(), ArmedProp::BOMB);
             EXPECT_TRUE(t.restsInSlot(0));
         }},
        {"the switch: armed, and the piece tapped next opens the type dialog", "PropUI/Button_Switch",
         [](FingersOnTheBoardTest& t) {
             EXPECT_EQ(t.board->getArmedProp(), ArmedProp::SWITCH);
             EXPECT_TRUE(t.restsInSlot(0));
             t.tap(2, t.slot(0));
             bool dialog = false;
             for (eng::Node* child : t.board->getChildren()) dialog = dialog || dynamic_cast<GameTypeSelectDialog*>(child);
             EXPECT_TRUE(dialog);
         }},
        {"the refresh: a new tray", "PropUI/Button_Refresh",
         [](FingersOnTheBoardTest& t) { EXPECT_EQ(t.dump()["props"]["refresh"], 2); }},
        {"the pause button: the piece rests in its slot while the game waits", "LogoUI/Button_1",
         [](FingersOnTheBoardTest& t) {
             EXPECT_TRUE(t.board->isPlayPaused());
             EXPECT_TRUE(t.restsInSlot(0)) << "not left lifted above its slot until the pause closes";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBoard();
        pickUp(0, 0, dropAt(0, 4, 4));
        tap(1, buttonAt(c.button));
        frames(10);
        EXPECT_EQ(board->getSelectedGroup(), nullptr);
        EXPECT_FALSE(board->isPieceHeld());
        c.then(*this);
        // Finger 0, still down, lifts over free cells: it holds nothing, and nothing drops.
        const eng::Vec2 over = eng::Vec2(300, 500);
        touch(Phase::Moved, 0, over);
        touch(Phase::Ended, 0, over);
        frames(10);
        EXPECT_EQ(cubes(), 20);
        TearDown();
        SetUp();
    }
}

TEST_F(FingersOnTheBoardTest, TheAppLeavingDuringADragSendsThePieceBack)
{
    startBoard();
    const int score = board->getScore();
    pickUp(0, 0, dropAt(0, 4, 4));
    ASSERT_TRUE(board->isPieceHeld());
    session->appBackground();
    frames(30);
    session->appForeground();
    frames(12);
    EXPECT_FALSE(board->isPieceHeld());
    EXPECT_EQ(board->getSelectedGroup(), nullptr);
    EXPECT_TRUE(restsInSlot(0)) << "not floating over the board with its slot empty";
    // The finger's late events are over with its cancelled touch: nothing is dropped.
    touch(Phase::Moved, 0, dropAt(0, 4, 4));
    touch(Phase::Ended, 0, dropAt(0, 4, 4));
    frames(30);
    EXPECT_EQ(cubes(), 20);
    EXPECT_EQ(board->getScore(), score);
    // The next touch picks the piece up as usual.
    pickUp(1, 0, dropAt(0, 4, 4));
    touch(Phase::Ended, 1, dropAt(0, 4, 4));
    frames(30);
    EXPECT_EQ(cubes(), 22);
}

TEST_F(FingersOnTheBoardTest, APropIsNotUsedAgainBeforeWhatItStartedHasArrived)
{
    // Three quick taps on Refresh: one new tray, one refresh used.
    startBoard();
    const eng::Vec2 refresh = buttonAt("PropUI/Button_Refresh");
    for (int i = 0; i < 3; ++i) {
        tap(0, refresh);
        frames(7);
    }
    state = StateDump::build(*session);
    EXPECT_EQ(state["props"]["refresh"], 2);
    // Once the new tray has arrived, the next tap refreshes again.
    frames(60);
    tap(0, refresh);
    frames(2);
    state = StateDump::build(*session);
    EXPECT_EQ(state["props"]["refresh"], 1);
    TearDown();
    SetUp();

    // A second bomb while the first one's chain runs: the button takes no tap, so one chain
    // runs at a time, and a save meanwhile stores the board as that chain will leave it.
    startBoard();
    const int score = board->getScore();
    const eng::Vec2 bomb = buttonAt("PropUI/Button_Bomb");
    tap(0, bomb);
    tap(0, PieceDrag::cellCentre(*board, 2, 4));  // a kind-3 cube
    int waited = 0;
    while (!board->isBombChainRunning() && waited++ < 300) frames(1);
    ASSERT_TRUE(board->isBombChainRunning());
    frames(12);
    tap(0, bomb);
    EXPECT_EQ(board->getArmedProp(), ArmedProp::NONE) << "no second bomb is armed while the chain runs";
    tap(0, PieceDrag::cellCentre(*board, 7, 4));  // a kind-1 cube: nothing happens to it
    session->appBackground();
    state = StateDump::build(*session);
    const Json::Value& saved = state["files"]["GameData.dat"]["GameData"];
    int kind3 = 0, kind1 = 0;
    for (const Json::Value& column : saved["data"]) {
        for (const Json::Value& kind : column) {
            kind3 += kind.asInt() == 3 ? 1 : 0;
            kind1 += kind.asInt() == 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(kind3, 0) << "the chain's cubes are saved as gone";
    EXPECT_EQ(kind1, 10);
    EXPECT_EQ(saved["score"], score + 10) << "with their points";
    session->appForeground();
    frames(60 * 4);
    state = StateDump::build(*session);
    EXPECT_EQ(state["props"]["bomb"], 1);
    EXPECT_EQ(cubes(), 10);
    EXPECT_EQ(board->getScore(), score + 10);
}

} // namespace

// SDL's events reach the game through the loop that every build runs (the desktop program and
// the phone library's launch entry): pushed here as the window layer sends them on a phone —
// touches with their finger ids, the back key, the app leaving and coming back, the activity
// finishing — also from the thread of the platform, which a phone uses for the app's life.

#include "ScenarioFixture.hpp"

#include "automation/PieceDrag.hpp"
#include "automation/StateDump.hpp"
#include "board/GameLayer.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/events/EventListener.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "pieces/CubeGroup.hpp"

#include <SDL.h>

#include <atomic>
#include <functional>
#include <iterator>
#include <chrono>
#include <thread>

namespace {

// A board with nothing on it and a 2 x 2 square of kind 5 in slot 0.
const char* const kEmptyBoard = "[]";
const char* const kSquareInSlot0 = "[[10, 5], [-1, 0], [-1, 0]]";

class PlatformEventsTest : public ScenarioFixture {
protected:
    void SetUp() override
    {
        ScenarioFixture::SetUp();
        // The run takes SDL's events when SDL's event part was started before it launched.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        storeSavedGame(kEmptyBoard, kSquareInSlot0);
        ASSERT_TRUE(launch());
        ASSERT_TRUE(untilTheSquareIsReady());
    }

    void TearDown() override
    {
        ScenarioFixture::TearDown();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // One pass of the loop: the events, then a frame.
    bool pass()
    {
        const bool goesOn = session->pumpEvents();
        session->frame();
        return goesOn;
    }

    bool untilTheSquareIsReady()
    {
        return untilTrayPieceIsReady(0, [this] { pass(); });
    }

    // A finger event at a design point, as SDL gives it: a fraction of the window.
    static void pushFinger(Uint32 type, SDL_FingerID finger, const eng::Vec2& at)
    {
        const eng::Director& director = eng::Director::getInstance();
        const eng::Size frame = director.getFrameSize();
        const float scale = director.getContentScale();
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = at.x * scale / frame.width;
        event.tfinger.y = (frame.height - at.y * scale) / frame.height;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void push(Uint32 type)
    {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void pushWindow(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void pushKey(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // The square dragged by finger `finger` onto cells (3, 4) to (4, 5), a pass after each event.
    void dragTheSquare(SDL_FingerID finger)
    {
        GameLayer* layer = GameLayer::getInstance();
        const CubeGroup& square = *layer->getGroups()[0];
        const eng::Vec2 from = PieceDrag::pickUpPoint(*layer, square);
        const eng::Vec2 to = PieceDrag::dropPoint(*layer, square, 3, 4);
        pushFinger(SDL_FINGERDOWN, finger, from);
        for (int frame = 0; frame < 12; ++frame) pass();
        for (int step = 1; step <= 10; ++step) {
            pushFinger(SDL_FINGERMOTION, finger, from + (to - from) * (static_cast<float>(step) / 10.0f));
            pass();
        }
        pushFinger(SDL_FINGERUP, finger, to);
        for (int frame = 0; frame < 30; ++frame) pass();
    }

    Json::Value savedGame() const
    {
        Json::Value game;
        Json::Reader().parse(writable->read("GameData.dat"), game);
        return game["GameData"];
    }

    static bool musicPaused() { return eng::AudioPlayer::getInstance().isBackgroundMusicPaused(); }
};

TEST_F(PlatformEventsTest, AFingerDragsAPieceOntoTheBoard)
{
    dragTheSquare(7);
    state = StateDump::build(*session);
    EXPECT_EQ(state["board"]["score"], 4);
    for (const auto& cell : {std::pair{3, 4}, {4, 4}, {3, 5}, {4, 5}}) {
        EXPECT_EQ(state["board"]["cells"][cell.first][cell.second], 5) << cell.first << ", " << cell.second;
    }
}

// Two fingers down at once are two touches, each with its own id and place from begin to end.
TEST_F(PlatformEventsTest, FingersDownTogetherAreTouchesOfTheirOwn)
{
    struct Seen {
        int id;
        char phase;
        eng::Vec2 at;
    };
    std::vector<Seen> seen;
    // A listener over the whole scene that hears every touch and keeps none from the game.
    eng::Node* top = eng::Node::create();
    eng::Director::getInstance().getRunningScene()->addChild(top, 100000);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        seen.push_back({t->getId(), 'b', t->getLocation()});
        return true;
    };
    listener->onTouchMoved = [&](eng::Touch* t, eng::Event*) { seen.push_back({t->getId(), 'm', t->getLocation()}); };
    listener->onTouchEnded = [&](eng::Touch* t, eng::Event*) { seen.push_back({t->getId(), 'e', t->getLocation()}); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, top);

    const eng::Vec2 a(100, 300), b(500, 700), b2(520, 650);
    pushFinger(SDL_FINGERDOWN, 4, a);
    pushFinger(SDL_FINGERDOWN, 9, b);
    pushFinger(SDL_FINGERMOTION, 9, b2);
    pushFinger(SDL_FINGERUP, 4, a);
    pushFinger(SDL_FINGERUP, 9, b2);
    pass();
    top->removeFromParent();

    // Finger ids follow the mouse's 0: SDL's finger 4 is touch 5.
    const Seen expected[] = {{5, 'b', a}, {10, 'b', b}, {10, 'm', b2}, {5, 'e', a}, {10, 'e', b2}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].id, expected[i].id);
        EXPECT_EQ(seen[i].phase, expected[i].phase);
        EXPECT_NEAR(seen[i].at.x, expected[i].at.x, 0.01);
        EXPECT_NEAR(seen[i].at.y, expected[i].at.y, 0.01);
    }
}

TEST_F(PlatformEventsTest, TheBackKeyOpensThePause)
{
    struct KeyCase {
        const char* name;
        SDL_Keycode key;
    } cases[] = {{"a phone's back key", SDLK_AC_BACK}, {"Escape", SDLK_ESCAPE}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (::testing::Test::HasFatalFailure()) return;
        if (c.key != cases[0].key) {
            ASSERT_TRUE(launch());
            ASSERT_TRUE(untilTheSquareIsReady());
        }
        pushKey(SDL_KEYDOWN, c.key);
        pushKey(SDL_KEYUP, c.key);
        for (int frame = 0; frame < 40; ++frame) pass();
        state = StateDump::build(*session);
        EXPECT_TRUE(hasLayer(state["layers"], "GamePauseLayer")) << state["layers"];
    }
}

// Every way SDL says the app leaves saves the game in progress and pauses, once; every way it
// says the app is back resumes. A notice that the app will leave is handled before SDL_PushEvent
// returns, as the platform goes on to stop the app right after.
TEST_F(PlatformEventsTest, LeavingSavesTheGameAndComingBackResumes)
{
    struct LifeCase {
        const char* name;
        std::function<void()> leave, comeBack;
        bool savedAtOnce;  // before any pass of the loop
    } cases[] = {
        {"the app will leave, then is back", [] { push(SDL_APP_WILLENTERBACKGROUND); },
         [] { push(SDL_APP_DIDENTERFOREGROUND); }, true},
        {"the app has left, then is back", [] { push(SDL_APP_DIDENTERBACKGROUND); },
         [] { push(SDL_APP_DIDENTERFOREGROUND); }, false},
        {"the window is hidden, then shown", [] { pushWindow(SDL_WINDOWEVENT_HIDDEN); },
         [] { pushWindow(SDL_WINDOWEVENT_SHOWN); }, false},
        {"the window is minimised, then restored", [] { pushWindow(SDL_WINDOWEVENT_MINIMIZED); },
         [] { pushWindow(SDL_WINDOWEVENT_RESTORED); }, false},
    };
    dragTheSquare(3);
    int score = 4;
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(savedGame()["score"], score);
        c.leave();
        if (c.savedAtOnce) {
            EXPECT_EQ(savedGame()["score"], score);
        }
        // SDL sends both notices on a phone; the game goes to the background once.
        push(SDL_APP_DIDENTERBACKGROUND);
        pass();
        EXPECT_EQ(savedGame()["score"], score);
        EXPECT_TRUE(session->loop().isInBackground());
        EXPECT_TRUE(musicPaused());
        EXPECT_FALSE(eng::Director::getInstance().isAnimating());

        c.comeBack();
        pass();
        EXPECT_FALSE(session->loop().isInBackground());
        EXPECT_FALSE(musicPaused());
        EXPECT_TRUE(eng::Director::getInstance().isAnimating());
        // The next case sees its own save: the saved score is made stale.
        writable->write("GameData.dat", "{\"GameData\": {\"score\": 0}}");
    }
}

// On a phone the notice that the app leaves comes on the activity's thread while the game
// thread runs its frames: the game thread saves, and only then does the notice return.
TEST_F(PlatformEventsTest, TheNoticeFromThePlatformsThreadReturnsOnceTheGameIsSaved)
{
    dragTheSquare(1);
    ASSERT_EQ(savedGame()["score"], 0);
    std::atomic<bool> returned{false};
    Json::Value savedWhenReturned;
    std::thread platform([&] {
        SDL_Event event{};
        event.type = SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&event);
        savedWhenReturned = savedGame();
        returned = true;
    });
    for (int frames = 0; frames < 100000 && !returned; ++frames) {
        pass();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    platform.join();
    EXPECT_EQ(savedWhenReturned["score"], 4);
    EXPECT_EQ(savedWhenReturned["data"][3][4], 5);
    EXPECT_TRUE(session->loop().isInBackground());
}

// The activity finishing (or the window closing) ends the run through the background.
TEST_F(PlatformEventsTest, QuittingSendsTheGameToTheBackgroundAndEndsTheRun)
{
    struct QuitCase {
        const char* name;
        Uint32 type;
    } cases[] = {{"quit", SDL_QUIT}, {"the app terminating", SDL_APP_TERMINATING}};
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (::testing::Test::HasFatalFailure()) return;
        if (c.type != cases[0].type) {
            storeSavedGame(kEmptyBoard, kSquareInSlot0);
            ASSERT_TRUE(launch());
            ASSERT_TRUE(untilTheSquareIsReady());
        }
        dragTheSquare(5);
        push(c.type);
        EXPECT_FALSE(pass());
        EXPECT_EQ(savedGame()["score"], 4);
        EXPECT_TRUE(musicPaused());
    }
}

} // namespace

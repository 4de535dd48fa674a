// Every action of the player is saved whole. Each action of the table is made by a child
// process, as a player's tap, and the child is stopped at each write of the action in turn
// (the save layer's fault hook ends it just before that write would be put in place); the
// next launch then finds all of the action or none of it: nothing granted twice, nothing paid
// for lost, and no temporary file of the stopped writer left behind.
#include "EconomyFixture.hpp"

#include "app/GameOverLayer.hpp"
#include "automation/SceneQuery.hpp"
#include "data/GameConfig.hpp"
#include "data/JsonText.hpp"
#include "data/SafeJson.hpp"
#include "data/SaveFileIo.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "economy/GameDailyDialog.hpp"
#include "economy/GameLuckySpinLayer.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/GameThemeLayer.hpp"
#include "economy/ThemeBar.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ListView.hpp"
#include "services/HostEntryPoints.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::tickFrames;
using testing_support::tickSeconds;

// The exit status of a child stopped at a write.
constexpr int kStopped = 99;

class WholeActionsTest : public testing_support::EconomyFixture {
protected:
    // What the save files hold, as the values the game reads from them.
    using State = std::map<std::string, std::string>;

    struct Action {
        const char* name;
        // In this process: the state and the screen before the player's tap.
        std::function<void()> prepare;
        // In the child: the tap (and what the host answers), as a player makes it.
        std::function<void()> act;
    };

    static std::string member(const Json::Value& tree, const char* outer, const char* name)
    {
        return JsonText::strict(SafeJson::member(SafeJson::member(tree, outer), name));
    }

    State onDisk() const
    {
        auto parsed = [this](const char* name) {
            Json::Value tree;
            JsonText::parse(writable->read(name), tree);
            return tree;
        };
        const Json::Value store = parsed("UserDefualdat");
        const Json::Value profile = parsed("UserData.dat");
        const Json::Value snapshot = parsed("GameData.dat");
        State state;
        for (const char* key : {StoreKey::kBestScore, StoreKey::kIsSaveData, StoreKey::kTodaySign,
                                StoreKey::kSignIndex, StoreKey::kTodayStamp, StoreKey::kSpinState,
                                StoreKey::kVideoTimes, StoreKey::kTomorrowStamp}) {
            state[key] = member(store, "UserDefault", key);
        }
        for (const char* counter : {"coinNum", "refreshNum", "bombNum", "switchNum", "themes"}) {
            state[counter] = member(profile, "userdata", counter);
        }
        state["snapshot score"] = member(snapshot, "GameData", "score");
        return state;
    }

    // Makes the action in a child process, stopped just before its write `stopAt` (0: never).
    // Returns the child's exit status: kStopped, or the number of writes it made.
    int actInChild(const Action& action, int stopAt)
    {
        GameConfig::getInstance()->finishSaves(60.0);
        const pid_t child = ::fork();
        if (child == 0) {
            // The child leaves by _exit: nothing of the test process may run twice.
            int writes = 0;
            SaveFileIo::setFaultHook([&writes, stopAt](const std::string&) {
                if (++writes == stopAt) ::_exit(kStopped);
                return 0;
            });
            action.act();
            GameConfig::getInstance()->finishSaves(60.0);
            ::_exit(writes);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    // The next launch: what a stopped process left half done is finished, then the files read.
    State relaunched()
    {
        GameConfig::getInstance()->readUserData();
        GameConfig::getInstance()->finishSaves(60.0);
        return onDisk();
    }

    void restart()
    {
        TearDown();
        SetUp();
    }

    GameShopLayer* openStore(PropType prop)
    {
        enterBoard();
        layer->showPropStore(prop);
        tickSeconds(0.6f);
        return GameShopLayer::getInstance();
    }

    void tapThemeBuy(GameThemeLayer* list, ThemeType type)
    {
        for (eng::ui::Widget* item : list->getThemeList()->getItems()) {
            auto* row = dynamic_cast<ThemeBar*>(item);
            if (!row || row->getData().type != type) continue;
            list->getThemeList()->jumpToItem(static_cast<std::size_t>(list->getThemeList()->getIndex(row)));
            tickFrames(1);
            auto* buy = dynamic_cast<eng::ui::Button*>(row->getLayout()->findDescendantByName("Button_Buy"));
            if (buy) tapButton(buy);
        }
    }
};

TEST_F(WholeActionsTest, AnActionStoppedAtAnyOfItsWritesIsFoundWholeOrNotAtAll)
{
    const std::vector<Action> actions = {
        {"a prop bought with coins",
         [this] {
             setCoins(500);
             openStore(PROP_BOMB);
         },
         [this] { tap("ListView_Item/Button_Buy", 0); }},
        {"a theme bought with coins",
         [this] {
             setCoins(2000);
             enterBoard();
             layer->addChild(GameThemeLayer::create(), 999);
             tickSeconds(1.0f);
         },
         [this] { tapThemeBuy(GameThemeLayer::getInstance(), 3); }},
        {"a relive paid with coins",
         [this] {
             setCoins(150);
             enterBoard();
             layer->addChild(GameReliveDialog::create(40), 999, 109);
             tickSeconds(0.6f);
         },
         [this] { tap("SaveUI/Button_Pay"); }},
        {"a refresh used",
         [this] { GameConfig::getInstance()->addPropNum(PROP_REFRESH, 2); },
         [this] {
             enterBoard();
             waitUntilReady();
             tap("PropUI/Button_Refresh");
         }},
        {"the sign-in claimed",
         [this] {
             setCoins(10);
             GameConfig::getInstance()->setGameUserDefaultIntForKey(StoreKey::kSignIndex, 0);
             enterBoard();
             layer->addChild(GameDailyDialog::create(), 999);
             tickSeconds(0.6f);
         },
         [this] { tap("DailyUI/Button_1"); }},
        {"a coin video watched",
         [this] {
             host.videoReady = true;
             GameConfig::getInstance()->setGameUserDefaultIntForKey(StoreKey::kVideoTimes, 2);
             openStore(PROP_COIN);
         },
         [this] {
             tap("ListView_Item/Button_Video");
             Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
         }},
        {"a free turn of the wheel after a video",
         [this] {
             host.videoReady = true;
             GameConfig::getInstance()->setGameUserDefaultIntForKey(StoreKey::kSpinState, 0);
             enterBoard();
             layer->addChild(GameLuckySpinLayer::create(), 999);
             tickFrames(1);
         },
         [this] {
             tap("SpinUI/Button_Vedio");
             Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
         }},
        {"a turn of the wheel paid with coins",
         [this] {
             setCoins(300);
             enterBoard();
             layer->addChild(GameLuckySpinLayer::create(), 999);
             tickFrames(1);
         },
         [this] { tap("SpinUI/Button_Pay"); }},
        {"the coins of a finished game",
         [this] { setCoins(5); },
         [this] {
             eng::Director::getInstance().runWithScene(GameOverLayer::createScene(1234));
             tickFrames(1);
         }},
        {"the game saved on the way to a menu",
         [this] {
             GameConfig::getInstance()->setGameUserDefaultIntForKey(StoreKey::kBestScore, 3);
             enterBoard();
             waitUntilReady();
             dropPiece(0, 0, 0);
             tickFrames(10);
         },
         [this] { layer->saveData(); }},
    };

    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        restart();
        action.prepare();
        const State before = onDisk();
        const int writes = actInChild(action, 0);
        ASSERT_GE(writes, 1) << "the action writes";
        const State after = relaunched();
        ASSERT_NE(after, before) << "the action changes the files";

        for (int stopAt = 1; stopAt <= writes; ++stopAt) {
            SCOPED_TRACE("stopped at write " + std::to_string(stopAt) + " of " + std::to_string(writes));
            restart();
            action.prepare();
            ASSERT_EQ(onDisk(), before);
            ASSERT_EQ(actInChild(action, stopAt), kStopped);
            // Once the first write is in place (the whole action, or for an action that changes
            // two files its pending save) the action is made: the next launch finishes it.
            EXPECT_EQ(relaunched(), stopAt == 1 ? before : after);
            for (const std::string& name : writable->names()) {
                EXPECT_EQ(name.find(".tmp."), std::string::npos) << name << " left by the stopped writer";
            }
        }
    }
}

} // namespace

// The relive offer's pay button as a player meets it at the end of a game: with the coins it
// relives, without them the coin store opens over the offer and scrolls under the finger.
#include "ScenarioFixture.hpp"

#include <string>

namespace {

// Resume, drop the single cube, wait for the notice and the relive offer to slide in.
const char* kToReliveOffer = R"([
    {"wait_for": "GameLayer"},
    {"wait": 1.0},
    {"drop": {"slot": 1, "cell": [9, 0]}},
    {"wait": 3.0},
)";

int countWidgets(const Json::Value& widgets, const std::string& pathEnd)
{
    int n = 0;
    for (const Json::Value& w : widgets) {
        const std::string path = w["path"].asString();
        if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0) {
            ++n;
        }
    }
    return n;
}

int count(const Json::Value& list, const std::string& text)
{
    int n = 0;
    for (const Json::Value& item : list) n += item.asString() == text ? 1 : 0;
    return n;
}

class ShopFlowTest : public ScenarioFixture {};

TEST_F(ShopFlowTest, WithTheReliveFeeThePayButtonRelives)
{
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle);
    writable->write("UserData.dat", R"({"userdata": {"isNew": false, "coinNum": 100}})");
    ASSERT_EQ(run(std::string(kToReliveOffer) + R"(
        {"tap_button": "SaveUI/Button_Pay"},
        {"wait": 2.0}
    ])"),
              ScriptRunner::Status::Finished)
        << error;
    EXPECT_EQ(state["props"]["coins"], 0);
    EXPECT_FALSE(hasLayer(state["layers"], "GameReliveDialog"));
    EXPECT_FALSE(state["board"]["game_ended"].asBool());
    EXPECT_EQ(count(state["sounds"], "sounds/flash.mp3"), 1) << "the relive cleared room";
}

TEST_F(ShopFlowTest, WithoutCoinsThePayButtonOpensACoinStoreThatScrollsUnderTheFinger)
{
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle);
    // The store is centred on the 640 x 1066.67 window: its list spans x 90..550, y 203..673.
    const std::string dump = writable->file("store.json");
    ASSERT_EQ(run(std::string(kToReliveOffer) + R"(
        {"tap_button": "SaveUI/Button_Pay"},
        {"wait": 0.5},
        {"dump": ")" + writable->file("notice.json") + R"("},
        {"wait": 1.7},
        {"dump": ")" + dump + R"("},
        {"drag": {"from": [330, 280], "to": [330, 620], "hold": 0.1, "seconds": 0.3}},
        {"wait": 2.0}
    ])"),
              ScriptRunner::Status::Finished)
        << error;
    EXPECT_EQ(state["props"]["coins"], 0);
    EXPECT_TRUE(hasLayer(state["layers"], "GameShopLayer"));
    EXPECT_TRUE(hasLayer(state["layers"], "GameReliveDialog")) << "the offer waits under the store";

    Json::Value notice;
    ASSERT_TRUE(Json::Reader().parse(writable->read("notice.json"), notice));
    EXPECT_FALSE(hasLayer(notice["layers"], "GameShopLayer")) << "first the notice";
    bool said = false;
    for (const Json::Value& w : notice["widgets"]) said |= w["path"] == "BF_Text" && w["text"] == "Not enough coins";
    EXPECT_TRUE(said);

    Json::Value before;
    ASSERT_TRUE(Json::Reader().parse(writable->read("store.json"), before));
    EXPECT_EQ(countWidgets(before["widgets"], "Store_CoinBar_Video/Button_Video"), 1);
    EXPECT_EQ(countWidgets(before["widgets"], "Store_CoinBar/Button_Buy"), 3) << "the last pack is out of view";
    EXPECT_EQ(countWidgets(before["widgets"], "Store_CoinUI/CoinBar/BF_Coin"), 1);

    // Dragged to its end: every pack in view, the video row scrolled away, nothing pressed.
    EXPECT_EQ(countWidgets(state["widgets"], "Store_CoinBar/Button_Buy"), 4);
    EXPECT_EQ(countWidgets(state["widgets"], "Store_CoinBar_Video/Button_Video"), 0);
    EXPECT_EQ(count(state["sounds"], "sounds/uibutton.mp3"), 1) << "only the pay button's click";
}

} // namespace

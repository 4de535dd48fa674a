#include "EconomyFixture.hpp"

#include "automation/SceneQuery.hpp"
#include "data/GameConfig.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/ui/Button.hpp"
#include "services/PlatformHelper.hpp"

namespace testing_support {

void EconomyFixture::SetUp()
{
    BoardFixture::SetUp();
    PlatformHelper::getInstance()->setHost(&host);
    eng::setMissingContentHandler([this](const std::string& file, const std::string&) { missing.push_back(file); });
}

void EconomyFixture::TearDown()
{
    // The base teardown runs with the host and the handler still installed, so anything it closes
    // can still reach them.
    BoardFixture::TearDown();
    eng::setMissingContentHandler(nullptr);
    PlatformHelper::getInstance()->setHost(nullptr);
    PlatformHelper::getInstance()->clearHostCalls();
    m_tables.reset();
}

std::vector<eng::ui::Button*> EconomyFixture::buttons(const std::string& path) const
{
    return SceneQuery::findButtons(path);
}

bool EconomyFixture::tap(const std::string& path, int index)
{
    std::vector<eng::ui::Button*> found = buttons(path);
    // With two matches, index 2 is refused, while a negative index picks the last one drawn.
    if (found.empty() || index >= static_cast<int>(found.size())) return false;
    eng::ui::Button* button = index < 0 ? found.back() : found[static_cast<std::size_t>(index)];
    const eng::Vec2 at = SceneQuery::centreOf(button);
    eng::EventDispatcher& events = eng::Director::getInstance().getEventDispatcher();
    // The touch goes to a point, not to the button, so a node lying over that point can take it
    // and the result is still true.
    events.dispatchTouch(eng::EventDispatcher::TouchPhase::Began, 0, at);
    events.dispatchTouch(eng::EventDispatcher::TouchPhase::Ended, 0, at);
    tickFrames(1);
    return true;
}

std::string EconomyFixture::text(eng::Node* root, const std::string& name)
{
    auto* label = root ? dynamic_cast<eng::LabelBMFont*>(root->findDescendantByName(name)) : nullptr;
    return label ? label->getString() : "(none)";
}

void EconomyFixture::setCoins(int amount)
{
    GameConfig* config = GameConfig::getInstance();
    // addPropNum takes a difference: going from 100 coins to 30 adds -70.
    config->addPropNum(PROP_COIN, amount - config->getPropNum(PROP_COIN));
}

int EconomyFixture::coins() const { return GameConfig::getInstance()->getPropNum(PROP_COIN); }

void EconomyFixture::useShopRows(const std::string& rows)
{
    GameConfig::getInstance()->readShopData("{\"ShopData\": {\"StoreList\": " + rows + "}}");
}

void EconomyFixture::useThemeRows(const std::string& rows)
{
    // The table is read from the content root: a root of its own that holds only the table,
    // with the real content's folders after it.
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // Read before setResourceRoot replaces it, because the search paths below are built from the
    // real root.
    const std::string content = files.getResourceRoot();
    m_tables = std::make_unique<test::TempDir>("tables");
    m_tables->write("config/ThemeData.json", "{\"ThemeData\": " + rows + "}");
    files.setResourceRoot(m_tables->path());
    files.resetSearchPaths();
    files.addSearchPath(content);
    files.addSearchPath(content + "/res");
    files.addSearchPath(content + "/res/ui");
    GameConfig::getInstance()->readThemeData();
}

} // namespace testing_support

#include "DialogFixture.hpp"

#include "data/GameConfig.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

#include <algorithm>

namespace testing_support {

void DialogFixture::SetUp()
{
    EngineFixture::SetUp();
    writable = std::make_unique<test::TempDir>("dialogs");
    ASSERT_TRUE(eng::FileUtils::getInstance().setWritablePath(writable->path()));
    GameConfig::getInstance()->resetForTests();
    GameConfig::getInstance()->readGameCongfig();
    auto player = std::make_unique<eng::RecordingAudioPlayer>();
    // The plain pointer is taken before the move, because the unique_ptr is empty once ownership
    // has passed to setInstance.
    audio = player.get();
    eng::AudioPlayer::setInstance(std::move(player));
    GameSoundManager::effectTurnOn();
    audio->clearStartedEffects();
    PlatformHelper::getInstance()->clearHostCalls();
    PlatformHelper::getInstance()->setHost(&host);
    // The board's explosions (some tests run the real board under the dialogs).
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo("anim/fruit.ExportJson");
    // The handler captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    eng::setMissingContentHandler([this](const std::string& file, const std::string&) { missing.push_back(file); });
}

void DialogFixture::TearDown()
{
    // Runs while the handler, host and audio player are still installed, so whatever the engine's
    // teardown sets off still finds them.
    EngineFixture::TearDown();
    eng::setMissingContentHandler(nullptr);
    PlatformHelper::getInstance()->setHost(nullptr);
    PlatformHelper::getInstance()->clearHostCalls();
    GameSoundManager::effectTurnOn();
    eng::AudioPlayer::setInstance(nullptr);
    GameConfig::getInstance()->resetForTests();
    writable.reset();
}

eng::Layer* DialogFixture::runStandIn()
{
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch. Only the began phase is counted, so a whole tap adds one.
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        ++m_boardTouches;
        return true;
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    eng::Director::getInstance().runWithScene(scene);
    return layer;
}

void DialogFixture::touch(eng::EventDispatcher::TouchPhase phase, const eng::Vec2& at)
{
    eng::Director::getInstance().getEventDispatcher().dispatchTouch(phase, 0, at);
}

void DialogFixture::tap(const eng::Vec2& at)
{
    touch(eng::EventDispatcher::TouchPhase::Began, at);
    tickFrames(1);
    touch(eng::EventDispatcher::TouchPhase::Ended, at);
    tickFrames(1);
}

void DialogFixture::tapButton(eng::ui::Button* target)
{
    ASSERT_NE(target, nullptr);
    // The centre is worked out in the button's own space, (50, 20) for a 100 x 40 button, and then
    // converted, so the position and scale of its parents are taken into account.
    const eng::Size& size = target->getContentSize();
    tap(target->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f)));
}

eng::ui::Button* DialogFixture::button(eng::Node* root, const std::string& name)
{
    // A null root, an unknown name and a node that is not a button all give null, which tapButton
    // then reports as a failure.
    return root ? dynamic_cast<eng::ui::Button*>(root->findDescendantByName(name)) : nullptr;
}

int DialogFixture::count(const std::string& sound) const
{
    return static_cast<int>(std::count(sounds().begin(), sounds().end(), sound));
}

int DialogFixture::countHostCalls(const std::string& call) const
{
    const std::vector<std::string>& calls = PlatformHelper::getInstance()->getHostCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

} // namespace testing_support

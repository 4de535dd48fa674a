/*
 * Sets up a board for tests and plays it through synthetic touches. A test can store a snapshot,
 * enter the board that resumes it, wait for the tray and then drag pieces or tap. Touches go
 * through the director's event dispatcher, with frames ticked between them so that the game can
 * react. The touch and drag helpers use the layer that enterBoard sets, so the board has to be
 * entered first.
 */
#include "support/BoardFixture.hpp"

#include "automation/PieceDrag.hpp"

#include "data/GameConfig.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

#include <algorithm>

namespace testing_support {

void BoardFixture::SetUp()
{
    // This comes first because it resets the director and sets the search paths for relative names
    // such as those of the animations below.
    EngineFixture::SetUp();
    writable = std::make_unique<test::TempDir>("board");
    // The writable path changes before the configuration is reset and read, so that the test works
    // in its own empty directory.
    eng::FileUtils::getInstance().setWritablePath(writable->path());
    GameConfig::getInstance()->resetForTests();
    GameConfig::getInstance()->readGameCongfig();
    auto player = std::make_unique<eng::RecordingAudioPlayer>();
    // The raw pointer is taken before the move, which leaves `player` null. It stays valid until
    // TearDown replaces the instance.
    audio = player.get();
    eng::AudioPlayer::setInstance(std::move(player));
    GameSoundManager::effectTurnOn();
    eng::Random::seed(1);
    PlatformHelper::getInstance()->clearHostCalls();
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo("anim/fruit.ExportJson");
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo("anim/record.ExportJson");
    m_logListener = eng::Log::addListener([this](const std::string& line) { log.push_back(line); });
}

void BoardFixture::TearDown()
{
    // The listener writes to a member of this fixture, so it goes first; lines logged during the
    // shutdown are not collected.
    eng::Log::removeListener(m_logListener);
    // The director shuts down while the recording player and the writable directory still exist;
    // the directory is deleted last.
    EngineFixture::TearDown();
    eng::AudioPlayer::setInstance(nullptr);
    GameConfig::getInstance()->resetForTests();
    writable.reset();
}

GameLayer* BoardFixture::enterBoard()
{
    eng::Director& director = eng::Director::getInstance();
    if (director.getRunningScene()) {
        // Leave the old board first: destroying a board clears the instance, also when a
        // newer one exists (a board never replaces a board in the game).
        director.replaceScene(eng::Scene::create());
        tickFrames(1);
        director.replaceScene(GameLayer::createScene());
        tickFrames(1);  // a replacement happens at the end of the frame
    } else {
        director.runWithScene(GameLayer::createScene());
    }
    // Replaces the pointer from an earlier call, whose layer went away with its scene.
    layer = GameLayer::getInstance();
    return layer;
}

void BoardFixture::storeSnapshot(const Snapshot& snapshot)
{
    GameData data{};
    data.score = snapshot.score;
    // Saved data marks an empty cell with -1, while a snapshot simply has no entry for it.
    for (int i = 0; i < 100; ++i) data.cells[i] = -1;
    // The index is x * 10 + y, so cell (3, 7) goes to 37. Both coordinates must be 0 to 9: (3, 12)
    // would land on 42, which is cell (4, 2).
    for (const auto& [cell, kind] : snapshot.cubes) data.cells[cell.first * 10 + cell.second] = kind;
    for (int j = 0; j < 3; ++j) {
        // Type 0 means an empty slot in a snapshot and becomes -1 here; the kind is copied
        // unchanged.
        data.trayType[j] = snapshot.trayType[j] ? snapshot.trayType[j] : -1;
        data.trayKind[j] = snapshot.trayKind[j];
    }
    GameConfig::getInstance()->saveGameData(data);
    GameConfig::getInstance()->setGameUserDefaultBoolForKey("IsSaveData", true);
}

// The free columns apply to every listed row. Row 0 with column 0 free gives nine cubes, (1, 0) to
// (9, 0).
BoardFixture::Snapshot BoardFixture::rowsExcept(const std::vector<int>& rows, const std::vector<int>& freeColumns,
                                                int kind)
{
    Snapshot snapshot;
    for (int y : rows) {
        for (int x = 0; x < 10; ++x) {
            if (std::find(freeColumns.begin(), freeColumns.end(), x) == freeColumns.end()) snapshot.cubes[{x, y}] = kind;
        }
    }
    return snapshot;
}

eng::Vec2 BoardFixture::worldOf(const eng::Vec2& boardPoint) const
{
    return layer->getBoardNode()->convertToWorldSpace(boardPoint);
}

void BoardFixture::touch(eng::EventDispatcher::TouchPhase phase, const eng::Vec2& boardPoint)
{
    eng::Director::getInstance().getEventDispatcher().dispatchTouch(phase, 0, worldOf(boardPoint));
}

void BoardFixture::dropPiece(int slot, int cellX, int cellY)
{
    using Phase = eng::EventDispatcher::TouchPhase;
    CubeGroup* group = layer->getGroups()[static_cast<std::size_t>(slot)];
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_NE(group, nullptr);
    eng::EventDispatcher& events = eng::Director::getInstance().getEventDispatcher();
    events.dispatchTouch(Phase::Began, 0, PieceDrag::pickUpPoint(*layer, *group));
    tickFrames(7);
    // The drop point is worked out after the seven frames of lifting, from the group as it is then
    // and not as it lay in the tray.
    eng::Vec2 finger = PieceDrag::dropPoint(*layer, *group, cellX, cellY);
    events.dispatchTouch(Phase::Moved, 0, finger);
    tickFrames(1);
    // The release repeats the point of the last move, so it adds no movement of its own.
    events.dispatchTouch(Phase::Ended, 0, finger);
}

// Empty slots count as ready, and no frame passes if everything is ready at once. After 120
// frames, two seconds, it returns without failing.
void BoardFixture::waitUntilReady()
{
    for (int i = 0; i < 120; ++i) {
        bool ready = true;
        for (CubeGroup* group : layer->getGroups()) ready = ready && (!group || group->isReady());
        if (ready) return;
        tickFrames(1);
    }
}

void BoardFixture::dropClearingRowZero()
{
    // Row 0 lacks only (0, 0), so one single cube completes it. All three slots hold such a cube,
    // which leaves two in the tray after the drop.
    Snapshot s = rowsExcept({0}, {0}, 3);
    for (int slot = 0; slot < 3; ++slot) {
        s.trayType[slot] = 1;
        s.trayKind[slot] = 2;
    }
    storeSnapshot(s);
    enterBoard();
    waitUntilReady();
    dropPiece(0, 0, 0);
}

void BoardFixture::tapWindow(const eng::Vec2& at)
{
    eng::EventDispatcher& events = eng::Director::getInstance().getEventDispatcher();
    events.dispatchTouch(eng::EventDispatcher::TouchPhase::Began, 0, at);
    tickFrames(1);
    events.dispatchTouch(eng::EventDispatcher::TouchPhase::Ended, 0, at);
    tickFrames(1);
}

void BoardFixture::tapButton(eng::ui::Button* button)
{
    ASSERT_NE(button, nullptr);
    const eng::Size& size = button->getContentSize();
    // The centre is taken in the button's own space and then converted, so the position of its
    // parents is accounted for. A size of 100 by 40 gives the local point (50, 20).
    tapWindow(button->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
}

int BoardFixture::count(const std::string& sound) const
{
    return static_cast<int>(std::count(sounds().begin(), sounds().end(), sound));
}

} // namespace testing_support

/*
 * Builds the JSON picture of the running game that a session writes out. build() first waits for
 * saves under way, then gathers the scene, board, layers, widgets, audio, host calls, log, saved
 * files and memory into one object. Only the time and the log come from the session passed in; the
 * rest is read from the game's and engine's shared instances. board(), layers() and widgets() can
 * also be called alone, and then do no waiting for saves.
 */
#include "automation/StateDump.hpp"

#include "app/GameContent.hpp"
#include "automation/SceneQuery.hpp"
#include "automation/Session.hpp"
#include "board/GameLayer.hpp"
#include "data/GameConfig.hpp"
#include "data/SaveFileDump.hpp"
#include "dialogs/GameDefaultBg.hpp"
#include "dialogs/TipBaseLayer.hpp"
#include "economy/RewardShow.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "services/PlatformHelper.hpp"

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

// Rounds to two decimals, halves away from zero: 3.14159 becomes 314.159, then 314, then 3.14, and
// -0.125 becomes -0.13.
double rounded(double value) { return std::round(value * 100.0) / 100.0; }

// The process's resident memory (its pages in RAM), from /proc; 0 where there is none.
long long residentKilobytes()
{
    // The second number in statm is the resident size in pages, so the first is read just to get
    // past it. With 4096-byte pages each page counts 4 KB: 2500 pages give 10000. A line without
    // two numbers gives 0.
    long long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

Json::Value point(const eng::Vec2& p)
{
    Json::Value value(Json::arrayValue);
    value.append(rounded(p.x));
    value.append(rounded(p.y));
    return value;
}

// The game's own screens, dialogs and presentations: the dialog frame, the shared backdrop,
// every class derived from them, and the lucky spin's prize presentation.
bool isGameScreen(const eng::Node* node)
{
    return dynamic_cast<const TipBaseLayer*>(node) || dynamic_cast<const GameDefaultBg*>(node) ||
           dynamic_cast<const RewardShow*>(node);
}

} // namespace

namespace StateDump {

// A layer that exists but is not running counts as no board, so the result is null then too, not
// the state of a board that is off the stage.
Json::Value board()
{
    GameLayer* layer = GameLayer::getInstance();
    if (!layer || !layer->getBoardNode() || !layer->isRunning()) return Json::nullValue;
    Json::Value b(Json::objectValue);
    b["score"] = layer->getScore();
    b["best_score"] = layer->getBestScore();
    b["best_reached"] = layer->isBestReached();
    b["game_ended"] = layer->isGameEnded();
    b["armed_prop"] = static_cast<int>(layer->getArmedProp());
    b["paused"] = layer->isPlayPaused();
    b["game_over_check_pending"] = layer->isGameOverCheckPending();

    Json::Value cells(Json::arrayValue);
    // One inner array for each column, so a cell is read as cells[x][y], column first. An empty
    // cell is written as 0, which keeps the places of the cubes after it.
    for (const auto& column : layer->getBoard()) {
        Json::Value c(Json::arrayValue);
        for (const Cube* cube : column) c.append(cube ? cube->getIndex() : 0);
        cells.append(c);
    }
    b["cells"] = cells;

    Json::Value tray(Json::arrayValue);
    Json::Value selected = Json::nullValue;
    const auto& groups = layer->getGroups();
    for (std::size_t slot = 0; slot < groups.size(); ++slot) {
        const CubeGroup* group = groups[slot];
        // An empty slot is written as null, not left out, so a place in "tray" is the slot's
        // number. With a selected piece in the middle of three slots and the others empty, "tray"
        // is [null, {...}, null] and "selected_slot" is 1. Skipping here also keeps a null
        // selection from matching an empty slot, so "selected_slot" stays null when nothing is
        // selected.
        if (!group) {
            tray.append(Json::nullValue);
            continue;
        }
        Json::Value piece(Json::objectValue);
        piece["type"] = group->getType();
        piece["kind"] = group->getKind();
        piece["ready"] = group->isReady();
        Json::Value cubes(Json::arrayValue);
        for (const auto& cube : group->getCubes()) {
            Json::Value delta(Json::arrayValue);
            delta.append(cube->getDelta().x);
            delta.append(cube->getDelta().y);
            cubes.append(delta);
        }
        piece["cubes"] = cubes;
        tray.append(piece);
        if (group == layer->getSelectedGroup()) selected = static_cast<int>(slot);
    }
    b["tray"] = tray;
    b["selected_slot"] = selected;
    eng::Sprite* boardNode = layer->getBoardNode();
    b["origin"] = point(boardNode->convertToWorldSpace(eng::Vec2::ZERO));
    b["margin"] = layer->getMargin();
    b["explosion_pool"] = static_cast<int>(layer->getBombAnims().size());
    return b;
}

Json::Value layers()
{
    Json::Value list(Json::arrayValue);
    for (eng::Node* node : SceneQuery::inDrawingOrder(SceneQuery::runningRoot())) {
        if (!isGameScreen(node)) continue;
        Json::Value entry(Json::objectValue);
        entry["class"] = SceneQuery::className(node);
        entry["tag"] = node->getTag();
        entry["z"] = node->getLocalZOrder();
        // The string is wrapped in a Json::Value because both branches of the conditional need a
        // common type, which a string and Json::nullValue do not have.
        entry["parent"] = node->getParent() ? Json::Value(SceneQuery::className(node->getParent())) : Json::nullValue;
        list.append(entry);
    }
    return list;
}

Json::Value widgets()
{
    Json::Value list(Json::arrayValue);
    for (eng::Node* node : SceneQuery::inDrawingOrder(SceneQuery::runningRoot())) {
        auto* button = dynamic_cast<eng::ui::Button*>(node);
        auto* label = dynamic_cast<eng::LabelBMFont*>(node);
        // A node without a name is left out even when it is on screen. A disabled button stays in
        // the list, told apart by its "enabled" field.
        if ((!button && !label) || node->getName().empty() || !SceneQuery::isShown(node)) continue;
        Json::Value entry(Json::objectValue);
        entry["path"] = SceneQuery::pathOf(node);
        if (button) {
            entry["class"] = "Button";
            entry["enabled"] = button->isEnabled();
            entry["hit"] = SceneQuery::isHit(button);
        } else {
            entry["class"] = "LabelBMFont";
            entry["text"] = label->getString();
        }
        entry["at"] = point(SceneQuery::centreOf(node));
        list.append(entry);
    }
    return list;
}

Json::Value build(const Session& session)
{
    // The dump shows the files as the game's saves leave them: none may still be under way.
    GameConfig::getInstance()->finishSaves(Session::kSaveWaitSeconds);
    eng::Director& director = eng::Director::getInstance();
    Json::Value dump(Json::objectValue);
    dump["time"] = rounded(session.time());
    dump["now"] = static_cast<Json::Int64>(eng::WallClock::now());
    eng::Node* root = SceneQuery::rootLayer();
    dump["scene"] = root ? Json::Value(SceneQuery::className(root)) : Json::nullValue;
    dump["transitioning"] = director.isTransitioning();
    dump["visible_size"] = point(eng::Vec2(director.getVisibleSize().width, director.getVisibleSize().height));
    dump["board"] = board();
    dump["layers"] = layers();
    dump["widgets"] = widgets();

    Json::Value sounds(Json::arrayValue);
    Json::Value music = Json::nullValue;
    Json::Value dropped(Json::objectValue);
    dropped["sounds"] = 0;
    eng::AudioPlayer& audio = eng::AudioPlayer::getInstance();
    // The started effects are known only to a recording player. With another kind of player
    // "sounds" is an empty array and its dropped count stays 0, so the fields are there either
    // way.
    if (auto* recording = dynamic_cast<eng::RecordingAudioPlayer*>(&audio)) {
        for (const std::string& file : recording->getStartedEffects()) sounds.append(file);
        dropped["sounds"] = static_cast<Json::Int64>(recording->getDroppedEffects());
    }
    // An empty file name means there is no background music, and "music" stays null; paused music
    // is still listed, with "paused" true.
    if (!audio.getBackgroundMusicFile().empty()) {
        music = Json::Value(Json::objectValue);
        music["file"] = audio.getBackgroundMusicFile();
        music["volume"] = rounded(audio.getBackgroundMusicVolume());
        music["paused"] = audio.isBackgroundMusicPaused();
    }
    dump["sounds"] = sounds;
    dump["music"] = music;
    dump["effects_volume"] = rounded(audio.getEffectsVolume());

    Json::Value host(Json::arrayValue);
    for (const std::string& call : PlatformHelper::getInstance()->getHostCalls()) host.append(call);
    dump["host"] = host;
    Json::Value log(Json::arrayValue);
    for (const std::string& line : session.logLines()) log.append(line);
    dump["log"] = log;
    dropped["host"] = static_cast<Json::Int64>(PlatformHelper::getInstance()->getDroppedHostCalls());
    // Lets a reader number the lines over the whole run: with 50 lines dropped, the entry at index
    // 3 of "log" is the one at index 53 counted from launch.
    dropped["log"] = static_cast<Json::Int64>(session.droppedLogLines());
    dump["dropped"] = dropped;
    dump["props"] = SaveFileDump::props();
    dump["files"] = SaveFileDump::files();
    // Measured while the dump is being built, so the resident size includes the JSON gathered so
    // far.
    Json::Value memory(Json::objectValue);
    memory["nodes"] = static_cast<Json::Int64>(eng::Node::liveNodeCount());
    memory["objects"] = static_cast<Json::Int64>(eng::Ref::liveCount());
    memory["resident_kb"] = static_cast<Json::Int64>(residentKilobytes());
    dump["memory"] = memory;
    const GameContent::FrameWork work = GameContent::frameWorkSinceLoading();
    Json::Value frameWork(Json::objectValue);
    frameWork["decodes"] = static_cast<Json::UInt64>(work.decodes);
    frameWork["uploads"] = static_cast<Json::UInt64>(work.uploads);
    frameWork["saves"] = static_cast<Json::Int64>(work.saves);
    dump["frame_work"] = frameWork;
    return dump;
}

} // namespace StateDump

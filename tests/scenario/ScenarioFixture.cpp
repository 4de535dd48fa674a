/*
 * Runs the real game headless for the scenario tests and keeps what they check. Tests set the
 * option fields and store any saved game first, because launch reads them when it builds the
 * Session over the temporary directory. Then run steps a script frame by frame, noting after each
 * frame the dialogs and screens on show, and leaves the final dump in the state field. The game's
 * singletons outlive a session, so they are reset around every test.
 */
#include "ScenarioFixture.hpp"

#include "automation/SceneQuery.hpp"

#include "automation/StateDump.hpp"
#include "board/GameLayer.hpp"
#include "data/GameConfig.hpp"
#include "dialogs/TipBaseLayer.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "pieces/CubeGroup.hpp"
#include "services/PlatformHelper.hpp"

#include <sys/stat.h>

#include <algorithm>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif
#endif

// Triples of x, y, kind. Row 0 has free runs 0..1, 3..6 and 8..9, and row 9 has 0..2, 4..7 and 9,
// so the longest run is four. Each blocked column lacks one or more cells, so none is full.
const char* const ScenarioFixture::kNoFiveInARow =
    "[[2,0,3],[2,1,3],[2,2,3],[2,3,3],[2,4,3],[2,5,3],[2,6,3],[2,7,3],[2,8,3],[3,9,3],"
    "[7,0,1],[7,1,1],[7,2,1],[7,3,1],[7,4,1],[7,5,1],[7,6,1],[7,7,1],[7,8,1],[8,9,1]]";
// Pairs of type and kind. storeSavedGame reads three of them, so a slot without a piece is still
// written out, as [-1,0].
const char* const ScenarioFixture::kFiveWideAndSingle = "[[8,4],[1,6],[-1,0]]";
const char* const ScenarioFixture::kSingleCube = "[[1,4],[-1,0],[-1,0]]";

std::string ScenarioFixture::fullBoardBut00()
{
    // Kinds run from 1 to 8: (1,0) gets 2 and (9,9) gets 1 + 36 % 8 = 5. The comma depends on the
    // text so far, not on x and y, because the first cell is skipped.
    std::string cells = "[";
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (x == 0 && y == 0) continue;
            if (cells.size() > 1) cells += ",";
            cells += "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(1 + (x + 3 * y) % 8) + "]";
        }
    }
    return cells + "]";
}

bool ScenarioFixture::contains(const Json::Value& list, const std::string& text)
{
    // The isString check keeps a number from matching its text form, and keeps asString from
    // throwing on an object or array.
    for (const Json::Value& item : list) {
        if (item.isString() && item.asString() == text) return true;
    }
    return false;
}

bool ScenarioFixture::hasLayer(const Json::Value& layers, const std::string& cls)
{
    for (const Json::Value& layer : layers) {
        if (layer["class"].asString() == cls) return true;
    }
    return false;
}

int ScenarioFixture::cubesOnBoard(const Json::Value& board)
{
    // Every non-zero kind counts, so this suits the dump's board but not the arrays storeSavedGame
    // writes, where an empty cell is -1.
    int n = 0;
    for (const Json::Value& column : board["cells"]) {
        for (const Json::Value& kind : column) n += kind.asInt() ? 1 : 0;
    }
    return n;
}

bool ScenarioFixture::takeShot(const BoardShot& shot, const std::string& path)
{
    if (shot.fullBoard) storeSavedGame(fullBoardBut00(), kSingleCube);
    // The steps are spliced between two others, so they must be bare objects separated by commas,
    // without the outer brackets. The path goes in unescaped and must hold no quote or backslash.
    const ScriptRunner::Status status = run(std::string(R"([{"wait_for": "GameLayer"}, )") + shot.steps +
                                            R"(, {"screenshot": ")" + path + R"("}])");
    if (status == ScriptRunner::Status::Finished) return true;
    ADD_FAILURE() << shot.name << ": " << error;
    return false;
}

std::string ScenarioFixture::shotFolder()
{
    // The result of mkdir is ignored because the folder usually exists from an earlier shot; only
    // the last level is created.
    const std::string folder = std::string(GLINTWORK_BINARY_DIR) + "/renderer-shots";
    ::mkdir(folder.c_str(), 0755);
    return folder;
}

void ScenarioFixture::SetUp()
{
    writable = std::make_unique<test::TempDir>("scenario");
    GameConfig::getInstance()->resetForTests();
    PlatformHelper::getInstance()->clearHostCalls();
}

void ScenarioFixture::TearDown()
{
    // The order matters: the held dialog nodes are released before their session goes, and the
    // directory goes last because ending the session finishes writes still under way.
    m_openDialogs.clear();
    session.reset();
    GameConfig::getInstance()->resetForTests();
    eng::WallClock::reset();
    writable.reset();
}

void ScenarioFixture::storeSavedGame(const std::string& cellsJson, const std::string& trayJson, int score)
{
    // The files a game saved through the pause dialog leaves behind.
    std::string data = "{\"GameData\": {\"score\": " + std::to_string(score) + ", \"data\": [";
    Json::Value cells;
    Json::Reader().parse(cellsJson, cells);
    // Cells the list leaves out stay -1, which is empty. Coordinates are used as indexes
    // unchecked, so they must be 0..9; a cell listed twice keeps its last kind.
    int kinds[10][10];
    for (auto& column : kinds) {
        for (int& k : column) k = -1;
    }
    for (const Json::Value& c : cells) kinds[c[0].asInt()][c[1].asInt()] = c[2].asInt();
    for (int x = 0; x < 10; ++x) {
        data += x ? ",[" : "[";
        for (int y = 0; y < 10; ++y) data += (y ? "," : "") + std::to_string(kinds[x][y]);
        data += "]";
    }
    Json::Value tray;
    Json::Reader().parse(trayJson, tray);
    data += "], \"groupData\": [";
    // Types and kinds go into two parallel lists: [[8,4],[1,6],[-1,0]] becomes groupData [8,1,-1]
    // and groupImgData [4,6,0].
    std::string imgs;
    for (Json::ArrayIndex j = 0; j < 3; ++j) {
        data += (j ? "," : "") + std::to_string(tray[j][0].asInt());
        imgs += (j ? "," : "") + std::to_string(tray[j][1].asInt());
    }
    data += "], \"groupImgData\": [" + imgs + "]}}";
    writable->write("GameData.dat", data);
    writable->write("UserDefualt.dat", "{\"UserDefault\": {\"IsSaveData\": true}}");
}

bool ScenarioFixture::launch(bool videoReady)
{
    Options options;
    options.contentDir = contentRoot.empty() ? std::string(GLINTWORK_TEST_CONTENT) : contentRoot;
    options.writableDir = writable->path();
    options.seed = launchSeed;
    options.now = launchTime;
    options.headless = true;
    options.videoReady = videoReady;
    options.renderer = renderer;
    options.render = renderEveryFrame;
    options.frameWidth = frameWidth;
    options.frameHeight = frameHeight;
    // Assigning alone would build the new session while the old one still lived, leaving two over
    // the same singletons and directory.
    session.reset();
    session = std::make_unique<Session>(options);
    if (!session->launch(error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}

bool ScenarioFixture::untilTrayPieceIsReady(int slot, const std::function<void()>& pass)
{
    // The layer and piece are looked up afresh after each pass, since neither need exist at first
    // and a pointer kept across passes could go stale.
    for (int frame = 0; frame < 600; ++frame) {
        pass();
        GameLayer* layer = GameLayer::getInstance();
        CubeGroup* piece = layer ? layer->getGroups()[static_cast<std::size_t>(slot)] : nullptr;
        if (piece && piece->isReady() && !eng::Director::getInstance().isTransitioning()) return true;
    }
    ADD_FAILURE() << "the board with a ready piece in slot " << slot << " never came up";
    return false;
}

ScriptRunner::Status ScenarioFixture::run(const std::string& script, bool videoReady)
{
    if (!launch(videoReady)) return ScriptRunner::Status::Failed;
    ScriptRunner runner;
    // A script that does not load returns here with the session launched but no frame run, and
    // with the state field as it was before.
    if (!runner.loadText(script, error)) return ScriptRunner::Status::BadScript;
    mostDialogsAtOnce = 0;
    dialogsOpened.clear();
    screensSeen.clear();
    m_openDialogs.clear();
    ScriptRunner::Status status = ScriptRunner::Status::Running;
    // The limit is 7200 frames, two minutes at 60 a second. A script that outlasts it returns
    // Running, so callers should compare with Finished.
    for (int frames = 0; frames < 60 * 120; ++frames) {
        status = runner.beforeFrame(*session);
        if (status != ScriptRunner::Status::Running) break;
        session->frame();
        watchDialogs();
    }
    error = runner.error();
    // The dump is built for failed scripts too, so a test can print where the game stood.
    state = StateDump::build(*session);
    return status;
}

void ScenarioFixture::watchDialogs()
{
    // The dialogs of this frame that have no dialog above them in the tree. Those of the last
    // frame are held, so a new dialog cannot take the address of one just gone.
    std::vector<eng::RefPtr<eng::Node>> open;
    for (eng::Node* node : SceneQuery::inDrawingOrder(SceneQuery::runningRoot())) {
        if (!dynamic_cast<TipBaseLayer*>(node)) continue;
        // A dialog with another anywhere among its ancestors is skipped, so a store holding a
        // notice counts as one.
        bool inner = false;
        for (eng::Node* up = node->getParent(); up && !inner; up = up->getParent()) {
            inner = dynamic_cast<TipBaseLayer*>(up) != nullptr;
        }
        if (inner) continue;
        open.emplace_back(node);
        // Compared by node, not class: a dialog open for fifty frames counts once, and one closed
        // and opened anew counts twice.
        bool wasOpen = std::any_of(m_openDialogs.begin(), m_openDialogs.end(),
                                   [node](const eng::RefPtr<eng::Node>& d) { return d.get() == node; });
        if (!wasOpen) ++dialogsOpened[SceneQuery::className(node)];
    }
    mostDialogsAtOnce = std::max(mostDialogsAtOnce, static_cast<int>(open.size()));
    m_openDialogs = std::move(open);

    if (eng::Node* root = SceneQuery::rootLayer()) screensSeen.insert(SceneQuery::className(root));
    for (const Json::Value& layer : StateDump::layers()) screensSeen.insert(layer["class"].asString());
}

bool ScenarioFixture::openGLES2Available()
{
    // Being static, the probe runs once per process and later calls reuse its answer, so leak
    // checking is also disabled just once.
    static const bool available = [] {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        // Mesa's driver keeps allocations to the end and is unloaded before the leak check,
        // which then cannot even name it: a test process that draws through OpenGL ES 2 stops
        // checking for leaks here. The same scenarios run leak-checked on the software renderer.
        __lsan_disable();
#endif
#endif
        eng::RefPtr<eng::View> probe(eng::OffscreenView::create("probe", eng::Size(16, 16), eng::RendererKind::OpenGLES2));
        return probe.get() != nullptr;
    }();
    return available;
}

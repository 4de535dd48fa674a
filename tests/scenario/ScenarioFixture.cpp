#include "ScenarioFixture.hpp"

#include "automation/StateDump.hpp"
#include "data/GameConfig.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/WallClock.hpp"
#include "services/PlatformHelper.hpp"

void ScenarioFixture::SetUp()
{
    writable = std::make_unique<test::TempDir>("scenario");
    GameConfig::getInstance()->resetForTests();
    PlatformHelper::getInstance()->clearHostCalls();
}

void ScenarioFixture::TearDown()
{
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
    std::string imgs;
    for (Json::ArrayIndex j = 0; j < 3; ++j) {
        data += (j ? "," : "") + std::to_string(tray[j][0].asInt());
        imgs += (j ? "," : "") + std::to_string(tray[j][1].asInt());
    }
    data += "], \"groupImgData\": [" + imgs + "]}}";
    writable->write("GameData.dat", data);
    writable->write("UserDefualt.dat", "{\"UserDefault\": {\"IsSaveData\": true}}");
}

ScriptRunner::Status ScenarioFixture::run(const std::string& script, bool videoReady)
{
    Options options;
    options.contentDir = GLINTWORK_TEST_CONTENT;
    options.writableDir = writable->path();
    options.seed = 3;
    options.now = 1798000000;
    options.headless = true;
    options.videoReady = videoReady;
    session = std::make_unique<Session>(options);
    if (!session->launch(error)) {
        ADD_FAILURE() << error;
        return ScriptRunner::Status::Failed;
    }
    ScriptRunner runner;
    if (!runner.loadText(script, error)) return ScriptRunner::Status::BadScript;
    ScriptRunner::Status status = ScriptRunner::Status::Running;
    for (int frames = 0; frames < 60 * 120; ++frames) {
        status = runner.beforeFrame(*session);
        if (status != ScriptRunner::Status::Running) break;
        session->frame();
    }
    error = runner.error();
    state = StateDump::build(*session);
    return status;
}

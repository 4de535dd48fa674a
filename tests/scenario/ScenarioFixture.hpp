#pragma once

#include "automation/ScriptRunner.hpp"
#include "automation/Session.hpp"
#include "support/TempDir.hpp"

#include <json/json.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// The real game, headless, driven through the automation layer with a fixed seed, a fixed
// clock and a temporary writable directory, exactly as `glintwork --headless --script` runs it.
class ScenarioFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the script on a fresh session; returns the status and leaves the dump in `state`.
    ScriptRunner::Status run(const std::string& script, bool videoReady = true);
    // Stores a saved game for the next launch: cells (x, y, kind) and tray (type, kind) x 3.
    void storeSavedGame(const std::string& cellsJson, const std::string& trayJson, int score = 0);

    std::unique_ptr<test::TempDir> writable;
    std::unique_ptr<Session> session;
    Json::Value state;
    std::string error;
};

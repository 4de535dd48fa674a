#pragma once

#include "data/GameConfig.hpp"
#include "data/JsonText.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <string>
#include <vector>

// A fresh writable directory and an empty content root for every test, GameConfig back to its
// state at process start, and the debug log recorded.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(writable.path().empty());
        ASSERT_FALSE(content.path().empty());
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(content.path());
        files.resetSearchPaths();
        ASSERT_TRUE(files.setWritablePath(writable.path()));
        config.resetForTests();
        m_listener = eng::Log::addListener([this](const std::string& line) { log.push_back(line); });
    }

    void TearDown() override
    {
        eng::Log::removeListener(m_listener);
        config.resetForTests();
    }

    // The tree held by a save file, parsed strictly; a null value when it is not valid JSON.
    Json::Value savedTree(const std::string& name) const
    {
        Json::Value tree;
        return JsonText::parse(writable.read(name), tree) ? tree : Json::Value();
    }

    // The tree of a JSON text, to compare with what is on disk.
    static Json::Value tree(const std::string& json)
    {
        Json::Value value;
        EXPECT_TRUE(JsonText::parse(json, value)) << json;
        return value;
    }

    test::TempDir writable{"glintwork-save"};
    test::TempDir content{"glintwork-content"};
    GameConfig& config = *GameConfig::getInstance();
    std::vector<std::string> log;

private:
    int m_listener = 0;
};

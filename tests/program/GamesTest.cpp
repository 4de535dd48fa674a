// The built-in player's --games: one line per game on standard output, each game dealt from
// a seed of its own that a run of that one game deals again.
#include "ProgramRun.hpp"

#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Game {
    int game = 0;
    unsigned seed = 0;
    int score = 0, lines = 0, relives = 0;
    double seconds = 0;
};

// The games of a run's output; fails the test on a line that is not a game line.
std::vector<Game> gamesOf(const std::string& out)
{
    static const std::regex line(
        R"(game (\d+): seed (\d+), score (\d+), lines (\d+), relives (\d+), seconds (\d+\.\d\d))");
    std::vector<Game> games;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) {
            ADD_FAILURE() << "not a game line: \"" << text << "\"";
            continue;
        }
        Game g;
        g.game = std::stoi(m[1]);
        g.seed = static_cast<unsigned>(std::stoul(m[2]));
        g.score = std::stoi(m[3]);
        g.lines = std::stoi(m[4]);
        g.relives = std::stoi(m[5]);
        g.seconds = std::stod(m[6]);
        games.push_back(g);
    }
    return games;
}

std::vector<Game> play(const char* seed, const char* games)
{
    test::TempDir save("glintwork-games");
    ProgramRun run({"--headless", "--autoplay", "--games", games, "--seed", seed, "--now", "1798000000",
                    "--writable-dir", save.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    return gamesOf(run.out);
}

TEST(GamesTest, EachGameIsReportedAndDealtAgainFromItsSeed)
{
    const std::vector<Game> games = play("4294967295", "3");
    ASSERT_EQ(games.size(), 3u);
    const unsigned seeds[] = {4294967295u, 0u, 1u};  // one more for each game, wrapping around
    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(games[i].game, static_cast<int>(i) + 1);
        EXPECT_EQ(games[i].seed, seeds[i]);
        EXPECT_GT(games[i].seconds, 10.0) << "a game takes a while at a human pace";
        EXPECT_GE(games[i].score, games[i].lines * 10) << "each line scores at least 10";
    }
    EXPECT_NE(games[0].score, games[1].score) << "each game has a deal of its own";

    // The second game, replayed on its own from its seed, is the same game.
    const std::vector<Game> alone = play("0", "1");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].seed, 0u);
    EXPECT_EQ(alone[0].score, games[1].score);
    EXPECT_EQ(alone[0].lines, games[1].lines);
    EXPECT_EQ(alone[0].relives, games[1].relives);
}

} // namespace

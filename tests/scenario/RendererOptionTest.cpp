/*
 * Feeds command lines to Options::parse and checks the renderer it stores, or that a bad line is
 * refused with an error naming the option.
 */
#include "automation/Options.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(RendererOptionTest, NamesTheRendererOrIsRejectedWithTheWordsItTakes)
{
    struct Case {
        std::vector<const char*> arguments;
        std::optional<eng::RendererKind> expected;  // nothing: a bad command line
    };
    const Case cases[] = {
        {{"--headless"}, std::nullopt},  // unset: the view decides (software headless)
        {{"--renderer", "software"}, eng::RendererKind::Software},
        {{"--renderer", "opengles2"}, eng::RendererKind::OpenGLES2},
        {{"--renderer", "auto"}, eng::RendererKind::Auto},
        {{"--renderer", "OpenGL"}, std::nullopt},
        {{"--renderer"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The first entry stands where a program's own name comes.
        std::vector<const char*> argv{"glintwork"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(std::string(c.arguments.back()));
        Options options;
        std::string error;
        const bool parsed = Options::parse(static_cast<int>(argv.size()), argv.data(), options, error);
        // An empty expectation means two things, told apart by the first argument: {"--headless"}
        // must parse and leave the renderer unset, while {"--renderer", "OpenGL"} must be refused.
        // The std::string makes this compare text, not pointers.
        const bool badLine = c.arguments.front() == std::string("--renderer") && !c.expected;
        EXPECT_EQ(parsed, !badLine) << error;
        if (badLine) {
            EXPECT_NE(error.find("--renderer"), std::string::npos) << error;
        } else {
            EXPECT_EQ(options.renderer, c.expected);
        }
    }
}

} // namespace

// The program's reference for its users (docs/glintwork.md) stays in step with the program:
// every option of the usage, every script verb and every field of a real dump is in it.
#include "ProgramRun.hpp"

#include "automation/Options.hpp"
#include "automation/ScriptRunner.hpp"
#include "data/JsonText.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

std::string reference()
{
    // A file that cannot be opened reads as an empty string, which the test's first assertion
    // turns into a failure.
    std::ifstream in(std::string(GLINTWORK_SOURCE_DIR) + "/docs/glintwork.md");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ReferenceTest, NamesEveryOptionVerbAndDumpField)
{
    const std::string doc = reference();
    ASSERT_FALSE(doc.empty());

    const std::string usage = Options::usage();
    const std::regex option("--[a-z-]+");
    int options = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it) {
        ++options;
        // The searched text has no closing backtick, so a row may go on with the option's
        // argument, as in "| `--seconds" followed by a value.
        EXPECT_NE(doc.find("| `" + it->str()), std::string::npos) << it->str() << " has no row";
    }
    // Without this, a usage text in which the pattern matches nothing would pass the loop
    // unchecked. Repeated mentions of an option count again.
    EXPECT_GT(options, 10);
    for (const std::string& verb : ScriptRunner::verbs()) {
        EXPECT_NE(doc.find("`{\"" + verb + "\""), std::string::npos) << verb << " has no row";
    }

    test::TempDir dir("glintwork-reference");
    ProgramRun run({"--headless", "--seconds", "3", "--writable-dir", dir.file("save"), "--dump", dir.file("d.json")});
    ASSERT_EQ(run.status, 0) << run.err;
    Json::Value dump;
    std::string errors;
    ASSERT_TRUE(JsonText::parseStrict(dir.read("d.json"), dump, errors)) << errors;
    // A null board would have no member names, and the loop below would then check none of its
    // fields.
    ASSERT_TRUE(dump["board"].isObject());
    // Looks at the top level and these three objects only; fields nested deeper are not compared.
    // The non-const `[]` adds a null member for a missing key, so that name is still looked up in
    // the reference.
    for (const Json::Value* object : {&dump, &dump["board"], &dump["dropped"], &dump["memory"]}) {
        for (const std::string& field : object->getMemberNames()) {
            EXPECT_NE(doc.find("\"" + field + "\":"), std::string::npos) << field << " is not in the dump's example";
        }
    }
}

} // namespace

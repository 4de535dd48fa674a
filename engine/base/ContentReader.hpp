#pragma once

#include <json/json.h>

#include <string>
#include <vector>

namespace eng {

// Reads the members of one content file (a layout, an animation, a particle list, a font, a
// configuration table) defensively. Content ships with the game, so a damaged member is a typo
// in one file: it costs one log line naming the file and the member, and the member's fallback;
// the rest of the file is still used. Numbers are clamped to the range the format documents.
//
// Each problem is a line "FILE: MEMBER: WHAT" ("ui/OverUI.csb: BF_Score.opacity: 300 is
// outside 0..255, 255 used"). A reader made with `Echo::KEEP` only collects the lines, for a
// reader off the game thread; the owner logs them later with `logProblems`.
class ContentReader {
public:
    enum class Echo { LOG, KEEP };

    explicit ContentReader(std::string file, Echo echo = Echo::LOG);

    const std::string& file() const { return m_file; }

    // Reports one problem of `member`.
    void problem(const std::string& member, const std::string& what);
    // The problems reported so far, as logged lines.
    const std::vector<std::string>& problems() const { return m_problems; }
    // Logs the problems kept so far (an Echo::KEEP reader) and forgets them.
    void logProblems();

    // A number in [low, high]; one outside is clamped to it (and reported).
    double clamp(double value, const std::string& member, double low, double high);

    // JSON members. A null value (a member that is not there) gives the fallback without a
    // word; a value of the wrong type gives the fallback and a problem. Real numbers read as
    // integers are truncated toward zero; a bool reads as the number 0 or 1, and a number or
    // bool as a string is its text (as SafeJson reads them).
    float number(const Json::Value& value, const std::string& member, float fallback);
    float number(const Json::Value& value, const std::string& member, float fallback, float low, float high);
    int integer(const Json::Value& value, const std::string& member, int fallback);
    int integer(const Json::Value& value, const std::string& member, int fallback, int low, int high);
    bool boolean(const Json::Value& value, const std::string& member, bool fallback);
    std::string string(const Json::Value& value, const std::string& member, const std::string& fallback);
    // An array of `count` numbers in [low, high] into out[0..count). An array of another
    // length, or no array, leaves `out` as it was; an element that is no number keeps its
    // own value of `out`. Returns false (after the problem) when the shape is wrong.
    bool numbers(const Json::Value& value, const std::string& member, float* out, int count, float low,
                 float high);

    // The text of a JSON value as a problem line quotes it (cut short when long).
    static std::string quote(const Json::Value& value);
    // A number as problem lines write it ("255", "0.5").
    static std::string format(double value);

private:
    bool readReal(const Json::Value& value, const std::string& member, double& out);

    std::string m_file;
    Echo m_echo;
    std::vector<std::string> m_problems;
    std::size_t m_logged = 0;
};

} // namespace eng

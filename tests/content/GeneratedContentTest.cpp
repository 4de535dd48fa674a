// Checks the generated pictures and bitmap fonts in the built content root: every picture the
// game names exists as an RGBA PNG, at the size the board's geometry relies on where it
// relies on one; the checkerboard and the cube kinds can be told apart; each bitmap font
// parses, has its page and keeps every glyph inside it.

#include "engine/render/PictureHeader.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kRes = std::string(GLINTWORK_TEST_CONTENT) + "/res/";

const char* const kThemes[] = {"fruit", "normal", "candy", "cartoon", "doodle"};

// A PNG read into memory; empty (width 0) when the file is missing or not a PNG.
class Png {
public:
    explicit Png(const std::string& path)
        : m_surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy)
    {
    }
    bool ok() const { return cairo_surface_status(m_surface.get()) == CAIRO_STATUS_SUCCESS; }
    bool hasAlpha() const { return cairo_image_surface_get_format(m_surface.get()) == CAIRO_FORMAT_ARGB32; }
    int width() const { return ok() ? cairo_image_surface_get_width(m_surface.get()) : 0; }
    int height() const { return ok() ? cairo_image_surface_get_height(m_surface.get()) : 0; }

    // Straight (unpremultiplied) components of the pixel at (x, y), y from the top.
    struct Rgba { int r, g, b, a; };
    Rgba at(int x, int y) const
    {
        const auto* row = cairo_image_surface_get_data(m_surface.get()) +
                          static_cast<size_t>(y) * cairo_image_surface_get_stride(m_surface.get());
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        const int a = static_cast<int>(p >> 24);
        auto un = [&](int shift) {
            const int c = static_cast<int>((p >> shift) & 0xff);
            return a == 0 ? 0 : (c * 255 + a / 2) / a;
        };
        return Rgba{un(16), un(8), un(0), a};
    }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> m_surface;
};

struct Expected {
    std::string name;
    int width;  // 0: any width the picture chose
    int height; // 0: any height
};

// Every button picture with a pressed twin.
const char* const kButtons[] = {"ui/btn_pause", "ui/btn_replay", "ui/btn_continue", "ui/btn_setting",
                                "ui/btn_close", "ui/btn_home", "ui/btn_theme", "ui/btn_giveup", "ui/btn_start",
                                "ui/menu_setting", "ui/menu_spin", "ui/menu_shop", "ui/menu_theme",
                                "ui/bar_more", "ui/bar_rank", "ui/bar_like"};

std::vector<Expected> namedPictures()
{
    std::vector<Expected> list = {
        {"bg/bj_1.png", 0, 0},          {"bg/bj_0.png", 0, 0},
        {"bg/bj_0_0.png", 640, 0},      {"bg/default.png", 0, 0},
        {"asset/bj_1_1.png", 170, 170}, {"block/db_1.png", 50, 50},
        {"block/db_2.png", 50, 50},     {"asset/logo_bj.png", 0, 0},
        {"ui/top_bar.png", 0, 0},       {"ui/icon_crown.png", 0, 0},
        {"asset/tips_bj_0.png", 0, 0},  {"asset/oops.png", 0, 0},
        {"asset/game_over.png", 0, 0},  {"asset/tips_zt1.png", 0, 0},
        {"asset/tips_zt2.png", 0, 0},   {"ui/panel.png", 0, 0},
        {"ui/title_over.png", 0, 0},    {"ui/title_relive.png", 0, 0},
        {"ui/title_pause.png", 0, 0},   {"ui/title_settings.png", 0, 0},
        {"asset/ui_free_1.png", 0, 0},  {"asset/ui_free_2.png", 0, 0},
        {"asset/ui_free_3.png", 0, 0},  {"asset/ui_free_c1.png", 0, 0},
        {"asset/ui_free_c3.png", 0, 0}, {"asset/1/UI/sound_icon.png", 0, 0},
        {"asset/1/UI/sound_icon_close.png", 0, 0},
        {"asset/1/UI/music_icon.png", 0, 0},
        {"asset/1/UI/music_icon_close.png", 0, 0},
        {"asset/ui_yl_1.png", 0, 0},    {"asset/ui_yl_2.png", 0, 0},
        {"asset/ui_sy_1.png", 0, 0},    {"asset/ui_sy_2.png", 0, 0},
        {"asset/prop_coin.png", 0, 0},  {"asset/prop_refresh.png", 0, 0},
        {"asset/prop_bomb.png", 0, 0},  {"asset/prop_switch.png", 0, 0},
        {"asset/select_type.png", 0, 0}, {"asset/dj_sx.png", 0, 0},
        {"asset/dj_zd.png", 0, 0},      {"asset/dj_gh.png", 0, 0},
        {"ui/best_plate.png", 0, 0},    {"ui/over_card.png", 500, 260},
    };
    // A button and its pressed twin swap in place, so they must have one size.
    for (const char* button : kButtons) {
        list.push_back({std::string(button) + ".png", 0, 0});
        list.push_back({std::string(button) + "_press.png", 0, 0});
    }
    // Cubes sit on the 50-point cells at scale 1, their overlays on their top-left corner.
    for (const char* theme : kThemes)
        for (int kind = 1; kind <= 8; ++kind) {
            const std::string stem = std::string("block/") + theme + "_" + std::to_string(kind);
            list.push_back({stem + "_0.png", 50, 50});
            list.push_back({stem + ".png", 50, 50});
        }
    return list;
}

TEST(GeneratedPictures, EveryNamedPictureIsAnRgbaPngOfTheExpectedSize)
{
    for (const Expected& e : namedPictures()) {
        SCOPED_TRACE(e.name);
        Png png(kRes + e.name);
        ASSERT_TRUE(png.ok()) << "missing or unreadable";
        EXPECT_TRUE(png.hasAlpha()) << "no alpha channel";
        if (e.width) {
            EXPECT_EQ(png.width(), e.width);
        }
        if (e.height) {
            EXPECT_EQ(png.height(), e.height);
        }
    }
}

TEST(GeneratedPictures, PressedButtonsMatchTheirNormalPictureSize)
{
    for (const char* button : kButtons) {
        SCOPED_TRACE(button);
        Png normal(kRes + button + ".png"), pressed(kRes + button + "_press.png");
        EXPECT_EQ(normal.width(), pressed.width());
        EXPECT_EQ(normal.height(), pressed.height());
    }
}

// The board's left margin is (content width - 500) / 2 and the cells reach y 720 with the
// tray at y 125 below them, so the panel must be exactly 640 wide and at least 730 tall.
TEST(GeneratedPictures, BoardPanelGivesTheSeventyPointMargin)
{
    Png board(kRes + "bg/play_bg.png");
    ASSERT_TRUE(board.ok());
    EXPECT_EQ(board.width(), 640);
    EXPECT_EQ((board.width() - 500) / 2, 70);
    EXPECT_GE(board.height(), 730);
}

int colourDistance(const Png::Rgba& a, const Png::Rgba& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(GeneratedPictures, CheckerboardCellsDifferAtTheirCentres)
{
    Png one(kRes + "block/db_1.png"), two(kRes + "block/db_2.png");
    ASSERT_TRUE(one.ok());
    ASSERT_TRUE(two.ok());
    const Png::Rgba a = one.at(25, 25), b = two.at(25, 25);
    EXPECT_EQ(a.a, 255);
    EXPECT_EQ(b.a, 255);
    EXPECT_GE(colourDistance(a, b), 40) << "cell tones too close to tell apart";
}

// The mean colour of a picture's mostly opaque pixels.
Png::Rgba meanColour(const Png& png)
{
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const Png::Rgba p = png.at(x, y);
            if (p.a < 128)
                continue;
            r += p.r; g += p.g; b += p.b; ++n;
        }
    if (n == 0)
        return Png::Rgba{0, 0, 0, 0};
    return Png::Rgba{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n), 255};
}

// Pixels whose opacity differs clearly between two overlays of the same size.
int differingPixels(const Png& a, const Png& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(a.at(x, y).a - b.at(x, y).a) > 96)
                ++count;
    return count;
}

// Within a theme every kind must be told apart: by the body's colour, and by the mark on the
// overlay for players who cannot rely on colour.
TEST(GeneratedPictures, CubeKindsAreDistinctWithinEachTheme)
{
    for (const char* theme : kThemes) {
        std::vector<Png::Rgba> colours;
        std::vector<std::unique_ptr<Png>> overlays;
        for (int kind = 1; kind <= 8; ++kind) {
            const std::string stem = kRes + "block/" + theme + "_" + std::to_string(kind);
            Png body(stem + "_0.png");
            ASSERT_TRUE(body.ok()) << stem;
            colours.push_back(meanColour(body));
            overlays.push_back(std::make_unique<Png>(stem + ".png"));
            ASSERT_TRUE(overlays.back()->ok()) << stem;
        }
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 8; ++j) {
                SCOPED_TRACE(std::string(theme) + " kinds " + std::to_string(i + 1) + " and " +
                             std::to_string(j + 1));
                EXPECT_GE(colourDistance(colours[i], colours[j]), 45);
                EXPECT_GE(differingPixels(*overlays[i], *overlays[j]), 40);
            }
    }
}

// The generator must give the same bytes on every run and with every compiler the project
// builds with (the sanitizer build checks the release build's content with its own
// generator): anything drawn from a clock, a random device or an unspecified evaluation
// order shows up here. A cross build has no generator of its own: it takes the content a host
// build generated and checked.
// The title's shine is painted only where the letters are: every pixel of every frame that
// shows lies on a pixel of the title that shows (frames and title are stored trimmed, each
// with its offset in the full picture).
TEST(GeneratedPictures, TheTitlesShineStaysOnTheLetters)
{
    eng::PictureHeader titleHeader;
    ASSERT_TRUE(eng::PictureHeader::read(kRes + "anim/fx/title.png", titleHeader));
    const Png title(kRes + "anim/fx/title.png");
    ASSERT_TRUE(title.ok());
    auto titleShows = [&](int fullX, int fullY) {
        const int x = fullX - titleHeader.offsetX, y = fullY - titleHeader.offsetY;
        return x >= 0 && y >= 0 && x < title.width() && y < title.height() && title.at(x, y).a > 8;
    };
    int frames = 0;
    for (int k = 0;; ++k) {
        char name[40];
        std::snprintf(name, sizeof name, "anim/fx/shine_%02d.png", k);
        if (!std::filesystem::exists(kRes + name)) break;
        SCOPED_TRACE(name);
        ++frames;
        eng::PictureHeader header;
        ASSERT_TRUE(eng::PictureHeader::read(kRes + name, header));
        EXPECT_EQ(header.fullWidth, titleHeader.fullWidth) << "a frame is the title's size";
        EXPECT_EQ(header.fullHeight, titleHeader.fullHeight);
        const Png frame(kRes + name);
        ASSERT_TRUE(frame.ok());
        int shown = 0, overSky = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (frame.at(x, y).a <= 8) continue;
                ++shown;
                if (!titleShows(x + header.offsetX, y + header.offsetY)) ++overSky;
            }
        }
        EXPECT_EQ(overSky, 0) << "of " << shown << " pixels";
    }
    EXPECT_GE(frames, 10) << "the sweep is drawn as frames";
}

#if !GLINTWORK_TEST_CROSS_BUILD
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GeneratedPictures, RegeneratingGivesTheSameBytes)
{
    const std::string generator = std::string(GLINTWORK_BINARY_DIR) + "/tools/contentgen/contentgen";
    ASSERT_TRUE(std::filesystem::exists(generator)) << "no generator at " << generator;
    test::TempDir dir("contentgen");
    ASSERT_FALSE(dir.path().empty());
    const std::string command = "\"" + generator + "\" \"" + dir.path() + "res\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRes)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".png" && ext != ".fnt"))
            continue;
        const std::string relative = std::filesystem::relative(entry.path(), kRes).string();
        SCOPED_TRACE(relative);
        const std::string fresh = dir.file("res/" + relative);
        // A file an older generator left in the content root (builds do not clean it) is
        // not this generator's output any more.
        if (!std::filesystem::exists(fresh))
            continue;
        EXPECT_TRUE(fileBytes(entry.path().string()) == fileBytes(fresh)) << "bytes differ";
        ++compared;
    }
    EXPECT_GT(compared, 0);
}
#endif

// ---- bitmap fonts ------------------------------------------------------------------------

// One line of a BMFont text file: its tag and key=value pairs (quotes removed).
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;
    int number(const std::string& key, bool* ok) const
    {
        auto it = values.find(key);
        if (it == values.end() || it->second.empty()) {
            *ok = false;
            return 0;
        }
        char* end = nullptr;
        const long v = std::strtol(it->second.c_str(), &end, 10);
        if (*end != '\0')
            *ok = false;
        return static_cast<int>(v);
    }
};

FntLine parseFntLine(const std::string& line)
{
    FntLine out;
    size_t i = 0;
    auto skipSpaces = [&] { while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
    skipSpaces();
    while (i < line.size() && line[i] != ' ')
        out.tag += line[i++];
    while (true) {
        skipSpaces();
        if (i >= line.size())
            break;
        std::string key, value;
        while (i < line.size() && line[i] != '=' && line[i] != ' ')
            key += line[i++];
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                ++i;
                while (i < line.size() && line[i] != '"')
                    value += line[i++];
                ++i;
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\r')
                    value += line[i++];
            }
        }
        out.values[key] = value;
    }
    return out;
}

struct FontCase {
    const char* stem;
    std::string mustHave;
};

// Names the case in test output (instead of gtest's byte dump).
void PrintTo(const FontCase& fc, std::ostream* os) { *os << fc.stem; }

std::string range(char first, char last)
{
    std::string s;
    for (int c = first; c <= last; ++c)
        s += static_cast<char>(c);
    return s;
}

class GeneratedFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(GeneratedFont, ParsesAndKeepsEveryGlyphOnItsPage)
{
    const FontCase& fc = GetParam();
    std::ifstream in(kRes + fc.stem + ".fnt");
    ASSERT_TRUE(in) << "missing " << fc.stem << ".fnt";
    std::vector<FntLine> lines;
    for (std::string l; std::getline(in, l);)
        if (!l.empty())
            lines.push_back(parseFntLine(l));
    ASSERT_GE(lines.size(), 4u);
    ASSERT_EQ(lines[0].tag, "info");
    ASSERT_EQ(lines[1].tag, "common");
    ASSERT_EQ(lines[2].tag, "page");
    ASSERT_EQ(lines[3].tag, "chars");

    bool ok = true;
    const int lineHeight = lines[1].number("lineHeight", &ok);
    const int base = lines[1].number("base", &ok);
    const int scaleW = lines[1].number("scaleW", &ok);
    const int scaleH = lines[1].number("scaleH", &ok);
    EXPECT_EQ(lines[1].number("pages", &ok), 1);
    const int count = lines[3].number("count", &ok);
    ASSERT_TRUE(ok) << "a number in the header does not parse";
    EXPECT_GT(lineHeight, 0);
    EXPECT_GT(base, 0);
    EXPECT_LE(base, lineHeight);

    // The page path is relative to the .fnt file.
    const std::string fnt = std::string(fc.stem);
    const std::string folder = fnt.substr(0, fnt.rfind('/') + 1);
    Png page(kRes + folder + lines[2].values["file"]);
    ASSERT_TRUE(page.ok()) << "page " << lines[2].values["file"] << " missing";
    EXPECT_EQ(page.width(), scaleW);
    EXPECT_EQ(page.height(), scaleH);

    std::map<int, bool> seen;
    int chars = 0;
    for (size_t i = 4; i < lines.size(); ++i) {
        if (lines[i].tag != "char")
            continue;
        ++chars;
        bool charOk = true;
        const int id = lines[i].number("id", &charOk);
        const int x = lines[i].number("x", &charOk), y = lines[i].number("y", &charOk);
        const int w = lines[i].number("width", &charOk), h = lines[i].number("height", &charOk);
        lines[i].number("xoffset", &charOk);
        lines[i].number("yoffset", &charOk);
        const int advance = lines[i].number("xadvance", &charOk);
        SCOPED_TRACE("char " + std::to_string(id));
        ASSERT_TRUE(charOk) << "a field is missing or not a number";
        EXPECT_FALSE(seen[id]) << "listed twice";
        seen[id] = true;
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_GE(w, 0);
        EXPECT_GE(h, 0);
        EXPECT_LE(x + w, scaleW);
        EXPECT_LE(y + h, scaleH);
        EXPECT_GT(advance, 0);
        // A visible glyph must actually be drawn inside its rectangle.
        if (id != ' ' && w > 0 && h > 0 && x + w <= page.width() && y + h <= page.height()) {
            int opaque = 0;
            for (int py = y; py < y + h; ++py)
                for (int px = x; px < x + w; ++px)
                    opaque += page.at(px, py).a > 200;
            EXPECT_GT(opaque, 0) << "rectangle is empty";
        }
    }
    EXPECT_EQ(chars, count);
    for (char c : fc.mustHave)
        EXPECT_TRUE(seen[static_cast<unsigned char>(c)]) << "no glyph for '" << c << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, GeneratedFont,
    ::testing::Values(FontCase{"fonts/score", "0123456789+-:,. "},
                      FontCase{"fonts/text", range(32, 126)},
                      FontCase{"fonts/spin_sz-export",
                               "0123456789x+ " + range('A', 'Z') + range('a', 'z')}),
    [](const ::testing::TestParamInfo<FontCase>& info) {
        std::string name = info.param.stem + 6; // drop "fonts/"
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace

// The engine's software rasteriser against SDL's software renderer, which filled headless frames
// before it: the same quads, in the renderer's layouts, drawn by both into surfaces of the same
// start, must come out the same. Then what the rasteriser does where it means to differ (a clip
// never moves a picture, a quad mirrored both ways is the picture turned half round), and its
// cache of stretched pictures (changed pixels are never drawn from a stale copy).
#include "engine/render/SoftwareRasterizer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using eng::SoftwareRasterizer;

namespace {

// SDL's x86-64 build blends untinted pictures with shifts, exactly as the rasteriser does; its
// arm64 build rounds some of those blends and of its stretches differently, by up to 4 levels
// (measured under qemu). The rasteriser itself gives the same pixels on both.
#if defined(__x86_64__)
constexpr int kBlendRounding = 0;
#else
constexpr int kBlendRounding = 4;
#endif

constexpr int kSize = 160;
const eng::Color4B kBackground(40, 90, 160, 255);

// A picture with something different in every pixel: colour ramps, a checker of alpha levels
// (opaque, fully transparent and in between) and an opaque border.
std::vector<std::uint32_t> makePicture(int w, int h)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t alphas[4] = {255, 0, 170, 60};
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const std::uint32_t a = border ? 255 : alphas[((x / 3) + (y / 3)) % 4];
            const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / std::max(1, w - 1));
            const std::uint32_t g = static_cast<std::uint32_t>(y * 255 / std::max(1, h - 1));
            const std::uint32_t b = static_cast<std::uint32_t>((x * 7 + y * 13) % 256);
            pixels[static_cast<std::size_t>(y * w + x)] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return pixels;
}

struct Quad {
    const char* name;
    float cx, cy, w, h;  // centre and size in target pixels (y down)
    float degrees;       // turned clockwise on the screen
    float u0, v0, u1, v1;
    SDL_Color color;
    bool textured;
    bool mirrorX = false, mirrorY = false;
};

// The quad's corners in the renderer's order (bottom left, bottom right, top right, top left
// of the unturned quad) and its indices: the rectangle layout when it is not turned.
struct Geometry {
    SDL_Vertex vertices[4];
    int indices[6];
};

Geometry geometryOf(const Quad& q)
{
    const float a = q.degrees * 3.14159265358979f / 180.0f, c = std::cos(a), s = std::sin(a);
    const float hx = q.w / 2 * (q.mirrorX ? -1.0f : 1.0f), hy = q.h / 2 * (q.mirrorY ? -1.0f : 1.0f);
    const float lx[4] = {-hx, hx, hx, -hx}, ly[4] = {hy, hy, -hy, -hy};
    const float u[4] = {q.u0, q.u1, q.u1, q.u0}, v[4] = {q.v1, q.v1, q.v0, q.v0};
    Geometry g;
    for (int i = 0; i < 4; ++i) {
        const bool turned = q.degrees != 0;
        g.vertices[i].position.x = q.cx + (turned ? lx[i] * c - ly[i] * s : lx[i]);
        g.vertices[i].position.y = q.cy + (turned ? lx[i] * s + ly[i] * c : ly[i]);
        g.vertices[i].color = q.color;
        g.vertices[i].tex_coord.x = u[i];
        g.vertices[i].tex_coord.y = v[i];
    }
    static const int kRectangle[6] = {0, 1, 3, 1, 2, 3};
    static const int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    std::copy_n(q.degrees == 0 ? kRectangle : kTriangles, 6, g.indices);
    return g;
}

std::uint32_t pixelAt(SDL_Surface* s, int x, int y)
{
    return static_cast<const std::uint32_t*>(s->pixels)[static_cast<std::ptrdiff_t>(y) * (s->pitch / 4) + x];
}

int channelDifference(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    }
    return worst;
}

class SoftwareRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sdlTarget = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        ownTarget = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(sdlTarget);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        rasterizer = std::make_unique<SoftwareRasterizer>(ownTarget);
        usePicture(37, 29);
    }
    void TearDown() override
    {
        rasterizer.reset();
        if (texture) SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(sdlTarget);
        SDL_FreeSurface(ownTarget);
    }

    // The picture both draw from, as the engine's textures are set up for SDL.
    void usePicture(int w, int h)
    {
        pixels = makePicture(w, h);
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        picture.pixels = pixels.data();
        picture.width = w;
        picture.height = h;
        picture.pitch = w;
        ++picture.id;
    }

    void clearBoth()
    {
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        SDL_RenderClear(sdl);
        SDL_RenderFlush(sdl);
        rasterizer->beginFrame(kBackground);
    }

    void drawOwn(const Quad& q, const SDL_Rect* clip = nullptr)
    {
        Geometry g = geometryOf(q);
        rasterizer->setClip(clip);
        rasterizer->drawGeometry(q.textured ? &picture : nullptr, g.vertices, 4, g.indices, 6);
    }

    void drawBoth(const Quad& q)
    {
        Geometry g = geometryOf(q);
        SDL_RenderGeometry(sdl, q.textured ? texture : nullptr, g.vertices, 4, g.indices, 6);
        SDL_RenderFlush(sdl);
        drawOwn(q);
    }

    // Pixels that differ between the two targets by more than `tolerance`, and the worst.
    int differences(int tolerance, int& worst)
    {
        int count = 0;
        worst = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int d = channelDifference(pixelAt(sdlTarget, x, y), pixelAt(ownTarget, x, y));
                worst = std::max(worst, d);
                if (d > tolerance) ++count;
            }
        }
        return count;
    }

    SDL_Surface* sdlTarget = nullptr;
    SDL_Surface* ownTarget = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<SoftwareRasterizer> rasterizer;
    std::vector<std::uint32_t> pixels;
    SoftwareRasterizer::Picture picture;
};

const SDL_Color kWhite{255, 255, 255, 255};

TEST_F(SoftwareRasterizerTest, QuadsComeOutAsSdlDrewThem)
{
    const Quad cases[] = {
        // Rectangles: stretched bilinearly, edges cut to whole pixels.
        {"shrunk as the board's pictures are", 60.3f, 70.6f, 27.75f, 21.75f, 0, 0, 0, 1, 1, kWhite, true},
        {"grown, at a fractional place", 80.45f, 77.2f, 101.3f, 93.7f, 0, 0, 0, 1, 1, kWhite, true},
        {"part of the picture, as an atlas place", 70, 80, 64, 50, 0, 0.25f, 0.1f, 0.8f, 0.9f, kWhite, true},
        {"tinted and faded", 75.5f, 64.25f, 80, 60, 0, 0, 0, 1, 1, SDL_Color{230, 120, 40, 170}, true},
        {"faded only", 75, 70, 55, 70, 0, 0, 0, 1, 1, SDL_Color{255, 255, 255, 90}, true},
        {"half off the target's top left", 10.5f, 6.25f, 70, 40, 0, 0, 0, 1, 1, kWhite, true},
        {"half off the target's bottom right", 150.7f, 155.1f, 50, 46, 0, 0, 0, 1, 1, SDL_Color{80, 255, 160, 255}, true},
        {"thinner than a pixel", 40, 40, 0.6f, 30, 0, 0, 0, 1, 1, kWhite, true},
        {"wider than is kept, mostly off the target", 1200.3f, 80.6f, 5000.5f, 90, 0, 0, 0, 1, 1,
         SDL_Color{255, 255, 255, 200}, true},
        {"mirrored left to right (as two triangles)", 70, 70, 60, 44, 0, 0, 0, 1, 1, kWhite, true, true, false},
        {"mirrored top to bottom (as two triangles)", 70, 70, 60, 44, 0, 0, 0, 1, 1, kWhite, true, false, true},
        // Turned quads: two triangles, corners cut to whole pixels, the nearest texel.
        {"turned a little", 80, 80, 90, 60, 7, 0, 0, 1, 1, kWhite, true},
        {"turned and tinted", 80.3f, 79.6f, 70, 70, 33, 0, 0, 1, 1, SDL_Color{255, 200, 60, 200}, true},
        {"turned, part of the picture", 70, 90, 50, 80, 130, 0.1f, 0.3f, 0.6f, 0.95f, kWhite, true},
        {"a shard: small, turned, faded", 50.5f, 60.5f, 14, 15, 251, 0, 0, 1, 1, SDL_Color{120, 220, 255, 120}, true},
        {"turned, half off the target", 5, 150, 80, 50, 290, 0, 0, 1, 1, kWhite, true},
        // Solid quads.
        {"a translucent layer", 80, 80, 120.5f, 90.25f, 0, 0, 0, 1, 1, SDL_Color{0, 0, 0, 150}, false},
        {"an opaque bar", 20.5f, 100, 30, 200, 0, 0, 0, 1, 1, SDL_Color{250, 240, 30, 255}, false},
        {"a solid sliver", 100, 30.2f, 50, 0.4f, 0, 0, 0, 1, 1, SDL_Color{255, 255, 255, 200}, false},
        {"a turned translucent square", 80, 80, 70, 70, 45, 0, 0, 1, 1, SDL_Color{255, 60, 90, 100}, false},
    };
    for (const Quad& q : cases) {
        SCOPED_TRACE(q.name);
        clearBoth();
        drawBoth(q);
        int worst = 0;
        EXPECT_EQ(differences(kBlendRounding, worst), 0) << "worst difference " << worst;
    }
}

TEST_F(SoftwareRasterizerTest, QuadsOverEachOtherBlendAsSdlBlendedThem)
{
    // An explosion's layers: a faded flash, a tinted ring and turned shards over a picture.
    clearBoth();
    drawBoth({"picture", 80, 80, 110, 110, 0, 0, 0, 1, 1, kWhite, true});
    drawBoth({"flash", 82, 78, 70, 70, 0, 0, 0, 1, 1, SDL_Color{255, 240, 200, 150}, true});
    drawBoth({"ring", 80, 80, 50, 50, 0, 0.2f, 0.2f, 0.8f, 0.8f, SDL_Color{90, 200, 255, 230}, true});
    for (int i = 0; i < 8; ++i) {
        drawBoth({"shard", 80 + 30 * std::cos(i * 0.8f), 80 + 30 * std::sin(i * 0.8f), 13, 15, 40.0f * i + 3, 0, 0,
                  1, 1, SDL_Color{255, 120, 60, static_cast<Uint8>(255 - 25 * i)}, true});
    }
    drawBoth({"mask", 80, 80, 160, 160, 0, 0, 0, 1, 1, SDL_Color{0, 0, 0, 100}, false});
    int worst = 0;
    EXPECT_EQ(differences(kBlendRounding, worst), 0) << "worst difference " << worst;
}

TEST_F(SoftwareRasterizerTest, ATintDrawnAgainComesFromItsTintedCopyAsSdlDrewIt)
{
    // From the second time a stretch is drawn with the same tint it comes from a premultiplied
    // copy, blended two pixels at a time across the ends of its runs: the same pixels as SDL's,
    // over a picture and at the target's edge; and under a clip, the same as the first time.
    const Quad cases[] = {
        {"tinted and faded", 75.5f, 64.25f, 81, 61, 0, 0, 0, 1, 1, SDL_Color{230, 120, 40, 170}, true},
        {"faded only", 75, 70, 55, 71, 0, 0, 0, 1, 1, SDL_Color{255, 255, 255, 90}, true},
        {"tinted, not faded", 70, 90, 45, 33, 0, 0.1f, 0.2f, 0.9f, 1, SDL_Color{90, 200, 255, 255}, true},
        {"faded to almost nothing", 80, 80, 64, 64, 0, 0, 0, 1, 1, SDL_Color{255, 240, 200, 3}, true},
        {"half off the target's right", 141.3f, 90, 39, 50, 0, 0, 0, 1, 1, SDL_Color{200, 255, 120, 140}, true},
    };
    const Quad under{"under it", 80, 80, 150, 150, 0, 0, 0, 1, 1, kWhite, true};
    const SDL_Rect clip{23, 31, 101, 97};
    for (const Quad& q : cases) {
        SCOPED_TRACE(q.name);
        for (int frame = 0; frame < 3; ++frame) {
            clearBoth();
            drawBoth(under);
            drawBoth(q);
            int worst = 0;
            EXPECT_EQ(differences(kBlendRounding, worst), 0) << "frame " << frame << ", worst difference " << worst;
        }
        EXPECT_GE(rasterizer->getCache().tintedSize(), 1u);
        // Pixels of a new name: the first clipped frame is drawn straight from the stretch.
        ++picture.id;
        std::vector<std::uint32_t> first;
        for (int frame = 0; frame < 3; ++frame) {
            rasterizer->beginFrame(kBackground);
            drawOwn(under);
            drawOwn(q, &clip);
            std::vector<std::uint32_t> shown;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) shown.push_back(pixelAt(ownTarget, x, y));
            }
            if (frame == 0) {
                first = shown;
            } else {
                EXPECT_TRUE(shown == first) << "clipped, frame " << frame;
            }
        }
    }
}

TEST_F(SoftwareRasterizerTest, AQuarterTurnOnWholePixelsIsDrawnTurned)
{
    // Turned by exactly 90 degrees, these corners land on whole pixels of an axis-aligned
    // rectangle with vertex 0 top left; SDL then took the two triangles for an unturned
    // rectangle and drew the picture unturned. Given the same corners one place on, SDL draws
    // them as the triangles they are, and the rasteriser draws the first order as that.
    const Quad q{"quarter turn", 81, 79, 40, 64, 90, 0, 0, 1, 1, SDL_Color{255, 220, 180, 230}, true};
    Geometry g = geometryOf(q);
    ASSERT_EQ(g.vertices[0].position.x, 49.0f);
    ASSERT_EQ(g.vertices[0].position.y, 59.0f);
    clearBoth();
    drawOwn(q);
    const SDL_Vertex onePlaceOn[4] = {g.vertices[1], g.vertices[2], g.vertices[3], g.vertices[0]};
    SDL_RenderGeometry(sdl, texture, onePlaceOn, 4, g.indices, 6);
    SDL_RenderFlush(sdl);
    int worst = 0;
    EXPECT_EQ(differences(kBlendRounding, worst), 0) << "worst difference " << worst;
}

TEST_F(SoftwareRasterizerTest, AClipCutsAPictureWithoutMovingIt)
{
    // SDL stretched only the clipped part of a rectangle to the clipped size, which moved the
    // picture by up to a texel along a list's edge; here the clip only decides which pixels change.
    const Quad cases[] = {
        {"rectangle", 70.4f, 80.3f, 90, 71, 0, 0, 0, 1, 1, SDL_Color{255, 255, 255, 200}, true},
        {"turned", 80, 80, 90, 60, 20, 0, 0, 1, 1, kWhite, true},
        {"solid", 80, 80, 100, 100, 0, 0, 0, 1, 1, SDL_Color{10, 20, 30, 120}, false},
    };
    const SDL_Rect clip{53, 61, 47, 38};
    for (const Quad& q : cases) {
        SCOPED_TRACE(q.name);
        rasterizer->beginFrame(kBackground);
        drawOwn(q);
        std::vector<std::uint32_t> whole(static_cast<std::size_t>(kSize) * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) whole[static_cast<std::size_t>(y * kSize + x)] = pixelAt(ownTarget, x, y);
        }
        rasterizer->beginFrame(kBackground);
        drawOwn(q, &clip);
        int wrong = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                const std::uint32_t expected = inside ? whole[static_cast<std::size_t>(y * kSize + x)] : 0xff285aa0u;
                if (pixelAt(ownTarget, x, y) != expected) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(SoftwareRasterizerTest, ARectangleMirroredBothWaysIsThePictureTurnedHalfRound)
{
    // SDL drew this case (a node scaled by -1 on both axes) with a different stretch; it never
    // occurs in the game's content. Here it is the unmirrored rectangle, pixel for pixel, turned.
    const Quad plain{"plain", 70.3f, 80.6f, 63, 41, 0, 0, 0, 1, 1, kWhite, true};
    Quad mirrored = plain;
    mirrored.mirrorX = mirrored.mirrorY = true;
    rasterizer->beginFrame(kBackground);
    drawOwn(plain);
    std::vector<std::uint32_t> upright(static_cast<std::size_t>(kSize) * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) upright[static_cast<std::size_t>(y * kSize + x)] = pixelAt(ownTarget, x, y);
    }
    rasterizer->beginFrame(kBackground);
    drawOwn(mirrored);
    // Both cover [38, 38 + 63) x [60, 60 + 41): the left and top edges cut toward zero.
    const int left = 38, top = 60, w = 63, h = 41;
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixelAt(ownTarget, left + x, top + y) !=
                upright[static_cast<std::size_t>((top + h - 1 - y) * kSize + left + w - 1 - x)]) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(SoftwareRasterizerTest, AQuadFarLargerThanTheTargetCoversIt)
{
    // A node scaled up without bound: corners millions of pixels away are held within a million
    // pixels of the target, where the triangles' integer arithmetic cannot overflow (the
    // sanitizer build checks), and the quad still covers every pixel.
    const Quad cases[] = {
        {"turned", 80, 80, 6.0e6f, 5.0e6f, 30, 0, 0, 1, 1, SDL_Color{200, 100, 50, 255}, true},
        {"rectangle", 80, 80, 6.0e6f, 5.0e6f, 0, 0, 0, 1, 1, SDL_Color{200, 100, 50, 255}, true},
        {"solid, turned", 80, 80, 3.0e7f, 3.0e7f, 10, 0, 0, 1, 1, SDL_Color{10, 200, 30, 255}, false},
        {"solid rectangle", 80, 80, 3.0e9f, 3.0e9f, 0, 0, 0, 1, 1, SDL_Color{10, 200, 30, 255}, false},
    };
    const std::uint32_t background = 0xff285aa0u;
    for (const Quad& q : cases) {
        SCOPED_TRACE(q.name);
        // An opaque picture, so that every covered pixel changes.
        for (std::uint32_t& p : pixels) p |= 0xff000000u;
        ++picture.id;
        rasterizer->beginFrame(kBackground);
        drawOwn(q);
        int uncovered = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) uncovered += pixelAt(ownTarget, x, y) == background ? 1 : 0;
        }
        EXPECT_EQ(uncovered, 0);
    }
}

TEST_F(SoftwareRasterizerTest, CornersThatAreNotNumbersDrawNothingHarmful)
{
    // A degenerate transform can give corners that are not numbers; the sanitizer build checks
    // that nothing undefined happens on the way.
    const float nan = std::nanf("");
    for (const Quad& q : {Quad{"rectangle", nan, 80, 40, 40, 0, 0, 0, 1, 1, kWhite, true},
                          Quad{"turned", 80, 80, nan, 40, 30, 0, 0, 1, 1, kWhite, true},
                          Quad{"solid", 80, nan, 40, 40, 0, 0, 0, 1, 1, kWhite, false},
                          Quad{"nowhere in the picture", 80, 80, 40, 40, 30, nan, 0, 1, 1, kWhite, true}}) {
        SCOPED_TRACE(q.name);
        rasterizer->beginFrame(kBackground);
        drawOwn(q);
    }
}

TEST_F(SoftwareRasterizerTest, ChangedPixelsAreDrawnAsTheyAreNow)
{
    // The same picture drawn at the same size twice: the second time from the kept stretch,
    // unless its pixels changed (a picture packed into an atlas page changes the page's id).
    const Quad q{"rectangle", 80, 80, 50, 40, 0, 0, 0, 1, 1, kWhite, true};
    rasterizer->beginFrame(kBackground);
    drawOwn(q);
    const std::uint32_t before = pixelAt(ownTarget, 80, 80);
    for (std::uint32_t& p : pixels) p = 0xff10e020u;
    ++picture.id;
    rasterizer->beginFrame(kBackground);
    drawOwn(q);
    EXPECT_NE(pixelAt(ownTarget, 80, 80), before);
    EXPECT_EQ(pixelAt(ownTarget, 80, 80), 0xff10e020u);
}

TEST_F(SoftwareRasterizerTest, StretchesNotDrawnForSomeFramesAreLetGo)
{
    const Quad growing[] = {
        {"small", 80, 80, 20, 20, 0, 0, 0, 1, 1, kWhite, true},
        {"larger", 80, 80, 30, 30, 0, 0, 0, 1, 1, kWhite, true},
        {"largest", 80, 80, 40, 40, 0, 0, 0, 1, 1, kWhite, true},
    };
    for (const Quad& q : growing) {
        rasterizer->beginFrame(kBackground);
        drawOwn(q);
        drawOwn(growing[0]);
    }
    // Every size drawn in the last frames is kept: the one drawn two frames ago goes first.
    const eng::StretchedPictureCache& cache = rasterizer->getCache();
    EXPECT_EQ(cache.size(), 3u);
    const std::uint64_t kept = eng::StretchedPictureCache::kKeptFrames;
    for (std::uint64_t frame = 1; frame <= kept + 1; ++frame) {
        rasterizer->beginFrame(kBackground);
        const std::size_t expected = frame < kept ? 3u : frame == kept ? 2u : 0u;
        EXPECT_EQ(cache.size(), expected) << frame << " frames on";
    }
}

} // namespace

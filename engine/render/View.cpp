/*
 * Sets up the renderer that frames are drawn with and runs each frame: drawInto() has the Director
 * draw its scene, then present() shows it. Static settings decide which view createWithRect()
 * makes, a window or an offscreen one, so they must be set before it. WindowView draws into a
 * texture of the frame's size and scales that into the window with bars, so the frame keeps its
 * size when the window is resized. OffscreenView draws into a surface or a hidden OpenGL window.
 * Views release textures, renderer and window in that order.
 */
#include "engine/render/View.hpp"

#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Director.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace eng {

namespace {

// Settings shared by the whole process. Without a renderer choice a headless view draws in
// software, and a window tries OpenGL ES 2 before software.
struct ViewSettings {
    bool headless = false;
    bool hasFrameOverride = false;
    Size frameOverride;
    float windowScale = 1.0f;
    SurfaceAttributes attributes;
    std::optional<RendererKind> renderer;
    bool sdlSoftwareFill = false;
    bool renderEveryFrame = false;
};

ViewSettings& settings()
{
    static ViewSettings s;
    return s;
}

// SDL's video part is started once, on first need. A headless run asks for the offscreen
// driver, whatever SDL_VIDEODRIVER says (test runs name the dummy driver, which has no OpenGL);
// the choice holds only for this start.
bool ensureVideo(const char* driver = nullptr)
{
    // Once video is running, a driver asked for here has no effect.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Override priority is what lets the hint win over the environment variable.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    const int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (status != 0) {
        Log::write("SDL video could not start: %s", SDL_GetError());
        return false;
    }
    return true;
}

// The index of SDL's render driver of that name, or -1.
int renderDriverIndex(const char* name)
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// SDL's OpenGL ES 2 renderer for the window, or null (logged).
SDL_Renderer* createOpenGLES2Renderer(SDL_Window* window, Uint32 flags)
{
    const int index = renderDriverIndex("opengles2");
    // A missing driver must not reach SDL as -1, which would let it pick any driver that fits.
    SDL_Renderer* target = index >= 0 ? SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | flags) : nullptr;
    if (!target) Log::write("no OpenGL ES 2 renderer: %s", index >= 0 ? SDL_GetError() : "SDL has none");
    return target;
}

} // namespace

void View::setHeadless(bool headless) { settings().headless = headless; }
bool View::isHeadless() { return settings().headless; }
void View::setFrameSizeOverride(const Size& frame)
{
    // The override is taken as given: the zoom passed to createWithRect() is not applied to it.
    settings().hasFrameOverride = true;
    settings().frameOverride = frame;
}
// Zero, negative and NaN scales all fall back to 1, because none of them compares greater than 0.
void View::setWindowScale(float scale) { settings().windowScale = scale > 0 ? scale : 1.0f; }
void View::setSurfaceAttributes(const SurfaceAttributes& attributes) { settings().attributes = attributes; }
void View::setRendererChoice(RendererKind kind) { settings().renderer = kind; }
void View::clearRendererChoice() { settings().renderer.reset(); }
void View::setSdlSoftwareFill(bool sdl) { settings().sdlSoftwareFill = sdl; }
bool View::isSdlSoftwareFill() { return settings().sdlSoftwareFill; }
// Copied into a view by its constructor, so a change reaches only views made afterwards.
void View::setRenderEveryFrame(bool every) { settings().renderEveryFrame = every; }
const SurfaceAttributes& View::getSurfaceAttributes() { return settings().attributes; }

View* View::createWithRect(const std::string& name, const Rect& frame, float zoom)
{
    // Rounded to whole pixels: a 375 wide frame at zoom 0.5 becomes 188, not 187.5.
    Size size(std::round(frame.size.width * zoom), std::round(frame.size.height * zoom));
    if (settings().hasFrameOverride) size = settings().frameOverride;
    if (settings().headless) return OffscreenView::create(name, size, settings().renderer.value_or(RendererKind::Software));
    // Without a frame of the program's choosing, a window the system sizes itself (a phone's)
    // gives the frame its size, as the device's frame is the screen.
    return WindowView::create(name, size, settings().renderer.value_or(RendererKind::Auto), settings().windowScale,
                              !settings().hasFrameOverride);
}

// Finds the largest scale at which the whole frame fits and centres it. A 400 x 300 frame in a
// 1000 x 600 window gets min(2.5, 2) = 2, so it is 800 wide, with bars of 100 at the left and
// right and none above or below.
Letterbox Letterbox::fit(const Size& frame, const Size& window)
{
    Letterbox box;
    // An empty frame or window gives the default box, which also avoids dividing by zero.
    if (frame.width <= 0 || frame.height <= 0 || window.width <= 0 || window.height <= 0) return box;
    box.scale = std::min(window.width / frame.width, window.height / frame.height);
    box.x = (window.width - frame.width * box.scale) * 0.5f;
    box.y = (window.height - frame.height * box.scale) * 0.5f;
    return box;
}

View::View(const std::string& name, Size frameSize)
    : m_name(name), m_frameSize(frameSize), m_everyFrame(settings().renderEveryFrame)
{
}

View::~View()
{
    // The subclasses release their renderer themselves and clear the pointer, so this runs only
    // when one was left. The textures are told first, while they still point at it.
    if (m_target) {
        Texture2D::rendererDestroyed(m_target);
        SDL_DestroyRenderer(m_target);
    }
}

void View::setTarget(SDL_Renderer* target, RendererKind kind, SDL_Surface* fill)
{
    m_target = target;
    m_kind = kind;
    // Untextured quads (colour layers: dialog masks, fades) take the renderer's draw blend
    // mode, which starts as "none": they would replace what lies under them instead of
    // tinting it by their opacity.
    if (target) SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    // Only the starting value: drawInto() sets the scale again for every frame.
    float scale = Director::getInstance().getContentScale();
    m_renderer = std::make_unique<Renderer>(target, m_frameSize, scale, fill);
}

// Draws the scene without showing it. saveScreenshot() depends on that gap to read the frame
// before present() runs.
void View::drawInto()
{
    // The design-to-pixel scale may have changed since the view was made (design resolution).
    m_renderer->setScale(Director::getInstance().getContentScale());
    m_renderer->beginFrame(Color4B(0, 0, 0, 255));
    Director::getInstance().drawScene(*m_renderer);
    m_renderer->endFrame();
}

void View::renderFrame()
{
    if (!m_target) return;
    drawInto();
    present();
}

namespace {

// An SDL stream that appends what is written to it to a byte vector: the PNG is encoded in
// memory and written out by eng::writeFile, which notices a write the disk does not take.
SDL_RWops* openByteSink(std::vector<unsigned char>& bytes)
{
    // The stream stores just the vector's address, so the vector has to outlive it. Null when SDL
    // cannot allocate the stream.
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) return nullptr;
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &bytes;
    sink->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
    };
    sink->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
        // Only ever appended to: "where am I" is the end.
        return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
    };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // Returns the number of items, not bytes, as SDL expects: 3 items of 4 bytes append 12 bytes
    // and return 3.
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
        const auto* begin = static_cast<const unsigned char*>(data);
        out->insert(out->end(), begin, begin + size * count);
        return count;
    };
    sink->close = [](SDL_RWops* rw) -> int {
        // Frees the stream alone; the vector and its bytes stay with the caller.
        SDL_FreeRW(rw);
        return 0;
    };
    return sink;
}

} // namespace

// Draws a new frame and captures that one, then encodes it in memory and writes the file last. On
// failure it returns false and, if `why` is given, puts the reason there.
bool View::saveScreenshot(const std::string& path, std::string* why)
{
    auto fail = [why](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    if (!m_target) return fail("no frame to draw");
    drawInto();
    int w = static_cast<int>(m_frameSize.width);
    int h = static_cast<int>(m_frameSize.height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    // Read before present(), while the renderer still points at the frame and not at the window.
    // In this format the bytes lie in R, G, B, A order on little-endian machines, the order PNG
    // uses.
    bool ok = shot && SDL_RenderReadPixels(m_target, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0;
    std::vector<unsigned char> png;
    if (ok) {
        SDL_RWops* sink = openByteSink(png);
        // The 1 hands the stream over, so the encoder closes it and it is not closed here.
        ok = sink && IMG_SavePNG_RW(shot, sink, 1) == 0;
    }
    if (shot) SDL_FreeSurface(shot);
    // Shown even when the capture failed: the frame was drawn anyway, and a window's present()
    // also points the renderer back at the frame texture for the next one.
    present();
    if (!ok) return fail(std::string("cannot encode the frame: ") + SDL_GetError());
    std::string error;
    if (!writeFile(path, png.data(), png.size(), error)) return fail(error);
    return true;
}

// Reads the frame as last drawn, without drawing. Points outside it and failed reads give
// transparent black, which looks the same as a pixel that really is transparent.
Color4B View::readPixel(int x, int y)
{
    if (!m_target || x < 0 || y < 0 || static_cast<float>(x) >= m_frameSize.width ||
        static_cast<float>(y) >= m_frameSize.height) {
        return Color4B(0, 0, 0, 0);
    }
    Uint32 pixel = 0;
    SDL_Rect rect{x, y, 1, 1};
    if (SDL_RenderReadPixels(m_target, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return Color4B(0, 0, 0, 0);
    // Alpha sits in the top byte, then red, green and blue: 0x80FF4020 becomes (255, 64, 32, 128).
    return Color4B(static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                   static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24));
}

bool View::uploadAhead(std::size_t budgetBytes, bool pages)
{
    // With its own rasteriser the view draws from the pixels and needs no GPU copies, so the
    // waiting list is emptied and nothing is reported as left. The target is tested first because
    // there is no renderer object before setTarget().
    if (!m_target || m_renderer->getRasterizer()) {
        Texture2D::forgetUploadsAhead();
        return false;
    }
    return Texture2D::uploadAhead(m_target, budgetBytes, pages);
}

bool View::hasUploadsAhead()
{
    // Asking can therefore change the list too: without a GPU renderer, the pictures waiting are
    // forgotten.
    if (!m_target || m_renderer->getRasterizer()) {
        Texture2D::forgetUploadsAhead();
        return false;
    }
    return Texture2D::hasUploadsAhead(m_target);
}

// This and the two counts below are 0 until setTarget() has made the renderer.
std::size_t View::lastFrameQuads() const { return m_renderer ? m_renderer->getQuads() : 0; }
std::size_t View::lastFrameDrawCalls() const { return m_renderer ? m_renderer->getDrawCalls() : 0; }
double View::lastFrameCoveredPixels() const { return m_renderer ? m_renderer->getCoveredPixels() : 0; }

// --- WindowView -------------------------------------------------------------------------------

WindowView* WindowView::create(const std::string& name, Size frameSize, RendererKind kind, float scale,
                               bool frameFollowsWindow)
{
    if (!ensureVideo()) return nullptr;
    const SurfaceAttributes& a = getSurfaceAttributes();
    // SDL reads these attributes when it creates an OpenGL window, so they have to be set before
    // that.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    // At least one pixel a side, so a tiny scale cannot ask for an empty window.
    const int width = std::max(1, static_cast<int>(std::lround(frameSize.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(frameSize.height * scale)));
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    const Uint32 gl = kind == RendererKind::Software ? 0 : SDL_WINDOW_OPENGL;
    SDL_Window* window =
        SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags | gl);
    // A system without usable OpenGL may refuse such a window, so a plain one is tried, which the
    // software renderer can draw to.
    if (!window && gl) {
        window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    }
    if (!window) {
        Log::write("the window could not be created: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* target = nullptr;
    RendererKind drawn = RendererKind::OpenGLES2;
    // Presenting waits for the display's refresh here, which paces the frames.
    if (kind != RendererKind::Software) target = createOpenGLES2Renderer(window, SDL_RENDERER_PRESENTVSYNC);
    // Software is the fallback for Auto as well as a choice of its own. When OpenGL ES 2 was asked
    // for by name, creation fails instead of quietly drawing another way.
    if (!target && kind != RendererKind::OpenGLES2) {
        drawn = RendererKind::Software;
        target = SDL_CreateRenderer(window, renderDriverIndex("software"), SDL_RENDERER_SOFTWARE);
    }
    if (!target) {
        Log::write("no %s renderer for the window: %s", rendererKindName(kind), SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    int gotWidth = width, gotHeight = height;
    SDL_GetRendererOutputSize(target, &gotWidth, &gotHeight);
    // If 640 x 960 was asked for and the system gave 1080 x 1920, the frame becomes 1080 x 1920
    // and fills the window without bars.
    if (frameFollowsWindow && (gotWidth != width || gotHeight != height) && gotWidth > 0 && gotHeight > 0) {
        frameSize = Size(static_cast<float>(gotWidth), static_cast<float>(gotHeight));
    }
    // Every frame is drawn into a texture of the frame's size and then scaled into the window.
    SDL_Texture* frame = SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    // The frame texture stays the render target between frames; only present() switches away from
    // it, and back again.
    if (!frame || SDL_SetRenderTarget(target, frame) != 0) {
        Log::write("no frame texture for the window: %s", SDL_GetError());
        // On failure things go in reverse order of creation: texture, renderer, window.
        if (frame) SDL_DestroyTexture(frame);
        SDL_DestroyRenderer(target);
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    auto* view = new WindowView(name, frameSize);
    view->m_window = window;
    view->m_frame = frame;
    view->setTarget(target, drawn);
    view->autorelease();
    return view;
}

WindowView::~WindowView()
{
    // The frame texture belongs to the renderer, so it goes first. Clearing the pointer keeps the
    // base destructor, which runs afterwards, from destroying the renderer again.
    if (m_target) {
        Texture2D::rendererDestroyed(m_target);
        if (m_frame) SDL_DestroyTexture(m_frame);
        SDL_DestroyRenderer(m_target);
        m_target = nullptr;
    }
    if (m_window) SDL_DestroyWindow(m_window);
}

// In the window's own units, as SDL reports pointer positions, while present() measures the output
// in pixels. The two can differ on high-density displays.
Size WindowView::getWindowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// Undoes the scaling and centring of present() for a point in the window, using the window's size
// at this moment.
Vec2 WindowView::windowToFrame(float x, float y) const
{
    return Letterbox::fit(getFrameSize(), getWindowSize()).windowToFrame(x, y);
}

void WindowView::present()
{
    // The window as it is now (it may have been resized since the last frame), in pixels.
    int w = 0, h = 0;
    // Null selects the window itself, so the size read next is the window's and not that of the
    // frame texture.
    SDL_SetRenderTarget(m_target, nullptr);
    SDL_GetRendererOutputSize(m_target, &w, &h);
    const Size frame = getFrameSize();
    const Letterbox box = Letterbox::fit(frame, Size(static_cast<float>(w), static_cast<float>(h)));
    const SDL_FRect shown{box.x, box.y, frame.width * box.scale, frame.height * box.scale};
    // Clearing to black paints the bars around the frame and wipes what the previous one left
    // there after a resize.
    SDL_SetRenderDrawColor(m_target, 0, 0, 0, 255);
    SDL_RenderClear(m_target);
    SDL_RenderCopyF(m_target, m_frame, nullptr, &shown);
    SDL_RenderPresent(m_target);
    // Later drawing and pixel reads go to the frame again, in frame coordinates and at its full
    // size, whatever the window's size.
    SDL_SetRenderTarget(m_target, m_frame);
}

// --- OffscreenView ----------------------------------------------------------------------------

OffscreenView* OffscreenView::create(const std::string& name, Size frameSize, RendererKind kind)
{
    // Auto tries OpenGL ES 2 first and falls back to software; a renderer asked for by name is the
    // only one tried. Null when none could be made.
    OffscreenView* view = kind == RendererKind::Software ? nullptr : createOpenGLES2(name, frameSize);
    if (!view && kind != RendererKind::OpenGLES2) view = createSoftware(name, frameSize);
    return view;
}

OffscreenView* OffscreenView::createSoftware(const std::string& name, Size frameSize)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frameSize.width),
                                                          static_cast<int>(frameSize.height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Draws straight into the surface, so this path needs neither a window nor SDL's video part.
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    if (!target) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto* view = new OffscreenView(name, frameSize);
    // The view owns the surface from here on and frees it after the renderer that draws into it.
    view->m_surface = surface;
    // SDL's renderer of the surface stays: it reads frames back and makes the textures of
    // benchmarks that replay a frame through SDL.
    view->setTarget(target, RendererKind::Software, isSdlSoftwareFill() ? nullptr : surface);
    view->autorelease();
    return view;
}

OffscreenView* OffscreenView::createOpenGLES2(const std::string& name, Size frameSize)
{
    if (!ensureVideo("offscreen")) return nullptr;
    // OpenGL needs a window for its context even when nothing is shown, so a hidden one of the
    // frame's size is made.
    SDL_Window* window = SDL_CreateWindow(name.c_str(), 0, 0, static_cast<int>(frameSize.width),
                                          static_cast<int>(frameSize.height), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        Log::write("no window for OpenGL ES 2 on the %s video driver: %s", SDL_GetCurrentVideoDriver(), SDL_GetError());
        return nullptr;
    }
    // No waiting for the display here, so frames run as fast as they can be drawn.
    SDL_Renderer* target = createOpenGLES2Renderer(window, 0);
    if (!target) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto* view = new OffscreenView(name, frameSize);
    view->m_window = window;
    view->setTarget(target, RendererKind::OpenGLES2);
    view->autorelease();
    return view;
}

OffscreenView::~OffscreenView()
{
    // The renderer goes before the surface or window it draws to, and the cleared pointer tells
    // the base destructor that nothing is left for it.
    if (m_target) {
        Texture2D::rendererDestroyed(m_target);
        SDL_DestroyRenderer(m_target);
        m_target = nullptr;
    }
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) SDL_DestroyWindow(m_window);
}

} // namespace eng

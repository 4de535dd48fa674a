#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Ref.hpp"
#include "engine/render/RendererKind.hpp"

#include <cstddef>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Renderer;

// What the application asks of the drawing surface before it is made.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

// Where the frame lies in a window of another size: scaled by the same factor in both directions
// to the largest size that fits, and centred (bars on two sides, "letterboxed").
struct Letterbox {
    float x = 0, y = 0;  // the frame's top-left corner in the window
    float scale = 1;     // window units per frame pixel
    static Letterbox fit(const Size& frame, const Size& window);
    // A point of the window (x right, y down) as a point of the frame; points on the bars map
    // outside the frame.
    Vec2 windowToFrame(float wx, float wy) const { return {(wx - x) / scale, (wy - y) / scale}; }
};

// Where frames are drawn: a desktop window, or an offscreen picture for headless runs and
// screenshots. The frame size is in pixels. A window may have another size than the frame:
// the frame is then drawn letterboxed into it.
class View : public Ref {
public:
    // Makes the desktop view: a window of the given frame, unless the program asked for a
    // headless run (then an offscreen surface) or for another frame size.
    static View* createWithRect(const std::string& name, const Rect& frame, float zoom = 1.0f);
    // Program-wide settings read by createWithRect.
    static void setHeadless(bool headless);
    static bool isHeadless();
    static void setFrameSizeOverride(const Size& frame);
    // A window opens at this many times the frame (1 unless set); it may be resized after.
    static void setWindowScale(float scale);
    static void setSurfaceAttributes(const SurfaceAttributes& attributes);
    static const SurfaceAttributes& getSurfaceAttributes();
    // What createWithRect draws with; unset, a headless view draws in software (the same
    // pixels on every machine) and a window takes OpenGL ES 2 where it can be had.
    static void setRendererChoice(RendererKind kind);
    static void clearRendererChoice();
    // Offscreen software views fill their frames with the engine's own rasteriser (the default),
    // or, when set, with SDL's software renderer, as they did before it (to compare the two).
    static void setSdlSoftwareFill(bool sdl);
    static bool isSdlSoftwareFill();
    // Whether offscreen views made from now on draw every frame (headless runs with --render,
    // benchmarks); a window always does.
    static void setRenderEveryFrame(bool every);

    const std::string& getName() const { return m_name; }
    Size getFrameSize() const { return m_frameSize; }
    virtual bool isOffscreen() const = 0;
    virtual SDL_Window* getWindow() const { return nullptr; }
    // A point of what shows the frame, in its units (x right, y down), as a point of the frame
    // in pixels: the window's letterbox undone. Offscreen views show the frame as it is.
    virtual Vec2 windowToFrame(float x, float y) const { return {x, y}; }
    // The size of what shows the frame, in the units of windowToFrame.
    virtual Size getWindowSize() const { return m_frameSize; }
    // What draws this view's frames (never Auto).
    RendererKind getRendererKind() const { return m_kind; }
    // Whether every frame is drawn (a window, or an offscreen view made to), not only the
    // frames written as screenshots.
    bool drawsEveryFrame() const { return !isOffscreen() || m_everyFrame; }

    // Makes the GPU copies of pictures decoded ahead that have none yet, about `budgetBytes`
    // of pixels of them, atlas pages too with `pages` (see Texture2D::uploadAhead); nothing
    // when the frames are filled from the pixels themselves. Returns whether any is left.
    bool uploadAhead(std::size_t budgetBytes, bool pages);
    // Whether uploadAhead has anything left to do.
    bool hasUploadsAhead();

    // Draws the director's scenes into the view and shows them (a window presents).
    void renderFrame();
    // Draws a frame and writes it as PNG; false when it cannot be written in full, with `why`
    // (when given) saying what failed.
    bool saveScreenshot(const std::string& path, std::string* why = nullptr);
    // The pixel (x right, y down) of the last frame drawn; transparent black outside.
    Color4B readPixel(int x, int y);

    Renderer& getRenderer() { return *m_renderer; }
    // Quads and draw calls of the last frame.
    std::size_t lastFrameQuads() const;
    std::size_t lastFrameDrawCalls() const;
    double lastFrameCoveredPixels() const;

protected:
    View(const std::string& name, Size frameSize);
    ~View() override;
    // `fill`: the surface `target` draws into, filled by the engine's rasteriser (null: SDL draws).
    void setTarget(SDL_Renderer* target, RendererKind kind, SDL_Surface* fill = nullptr);
    // Shows the drawn frame (windows only).
    virtual void present() {}

    SDL_Renderer* m_target = nullptr;
    RendererKind m_kind = RendererKind::Software;

private:
    void drawInto();

    std::string m_name;
    Size m_frameSize;
    bool m_everyFrame = false;
    std::unique_ptr<Renderer> m_renderer;
};

// A resizable window with an SDL renderer of the kind asked for (Auto: OpenGL ES 2 when it can
// be had, software otherwise); null when that kind cannot be had. Frames are drawn into a
// texture of the frame's size, which is shown scaled into the window as it is now, letterboxed;
// screenshots and pixels read back are the frame's own.
//
// The window opens at `scale` times the frame. Where the window system decides the size of
// every window (a phone's fills the screen) and `frameFollowsWindow` is set, the frame is the
// size the window got instead.
class WindowView : public View {
public:
    static WindowView* create(const std::string& name, Size frameSize, RendererKind kind = RendererKind::Auto,
                              float scale = 1.0f, bool frameFollowsWindow = false);
    bool isOffscreen() const override { return false; }
    SDL_Window* getWindow() const override { return m_window; }
    Vec2 windowToFrame(float x, float y) const override;
    Size getWindowSize() const override;

protected:
    void present() override;

private:
    using View::View;
    ~WindowView() override;
    SDL_Window* m_window = nullptr;
    SDL_Texture* m_frame = nullptr;
};

// Frames that nothing shows: headless runs, benchmarks, screenshot tests. In software they are
// drawn into a surface by the engine's rasteriser; through OpenGL ES 2 into a hidden window of SDL's offscreen video driver
// (an EGL surface, Mesa's llvmpipe on a machine without a GPU). Null when the kind cannot be had
// (Auto falls back to software).
class OffscreenView : public View {
public:
    static OffscreenView* create(const std::string& name, Size frameSize, RendererKind kind = RendererKind::Software);
    bool isOffscreen() const override { return true; }

private:
    using View::View;
    ~OffscreenView() override;
    static OffscreenView* createSoftware(const std::string& name, Size frameSize);
    static OffscreenView* createOpenGLES2(const std::string& name, Size frameSize);
    SDL_Surface* m_surface = nullptr;
    SDL_Window* m_window = nullptr;
};

} // namespace eng

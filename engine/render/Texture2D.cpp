/*
 * Keeps each picture's pixels on the CPU side and brings them to the GPU as late as it can. A PNG
 * starts as a header with known sizes; decode() gets its pixels, either from a DecodeJob on the
 * loader thread or on the spot, and install() checks them and copies them into an atlas place if
 * one is reserved. getSDLTexture() then makes or refreshes the copy for one renderer. Lists shared
 * by all pictures hold plain pointers, so the destructor must take the picture off each. Only
 * DecodeJob crosses threads, under its own mutex.
 */
#include "engine/render/Texture2D.hpp"

#include "engine/base/BackgroundLoader.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/render/PictureHeader.hpp"
#include "engine/render/TextureAtlas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace eng {

namespace {

// Every texture that has a GPU-side copy, so a destroyed renderer can be forgotten by all.
std::vector<Texture2D*>& texturesWithCopies()
{
    // Holds plain pointers without owning them: getSDLTexture() adds a texture once, and the
    // destructor or rendererDestroyed() takes it off.
    static std::vector<Texture2D*> list;
    return list;
}

// Takes ownership of the surface: it comes back unchanged when already ARGB, otherwise it is freed
// and a converted one takes its place. Null for a null surface or a failed conversion, so callers
// need just one check.
SDL_Surface* toArgb(SDL_Surface* surface)
{
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Safe on any thread: SDL's file streams, SDL_image and the conversion touch nothing shared.
SDL_Surface* decodeFile(const std::string& path) { return toArgb(IMG_Load_RW(openContentFile(path), 1)); }

// What the game thread keeps of the work of decoding ahead and uploading. Game thread only.
struct AheadState {
    bool decodeAhead = false;
    // Pictures whose pixels are being decoded on the loader thread.
    std::vector<Texture2D*> decoding;
    // Pictures (and pages) decoded ahead that may still need a GPU copy.
    std::vector<Texture2D*> awaitingUpload;
    std::uint64_t gameThreadDecodes = 0;
    std::uint64_t uploads = 0;
};

AheadState& ahead()
{
    static AheadState state;
    return state;
}

// Order among the remaining entries is kept, and a texture that is not listed changes nothing, so
// callers need not check first.
void forget(std::vector<Texture2D*>& list, Texture2D* texture)
{
    list.erase(std::remove(list.begin(), list.end(), texture), list.end());
}

// Adds a texture at most once: a page is offered again for each picture that lands on it.
void remember(std::vector<Texture2D*>& list, Texture2D* texture)
{
    if (std::find(list.begin(), list.end(), texture) == list.end()) list.push_back(texture);
}

} // namespace

// One picture's decoding on the loader thread, shared by the picture (game thread) and the job.
struct Texture2D::DecodeJob {
    explicit DecodeJob(std::string file) : path(std::move(file)) {}
    ~DecodeJob()
    {
        // Still set only when nobody collected the result; whoever takes the surface sets this
        // pointer to null first.
        if (surface) SDL_FreeSurface(surface);
    }
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    // Queued: the loader thread has not started; Decoding: it has; Done: `surface` holds the
    // result (null when the file did not decode); Taken: the game thread decodes it itself, or
    // the picture is gone, and the loader thread leaves it.
    enum class State { Queued, Decoding, Done, Taken };

    // A copy of the picture's path, so the loader thread never reads the picture itself, which may
    // be destroyed while the job waits.
    const std::string path;
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    SDL_Surface* surface = nullptr;

    // Loader thread.
    void run()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The game thread got here first, or the picture is gone: there is nothing to do and
            // nobody waits.
            if (state != State::Queued) return;
            state = State::Decoding;
        }
        // Decoded without the lock, so the game thread can look at the state meanwhile without
        // being held up by a long decode.
        SDL_Surface* decoded = decodeFile(path);
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The state may have become Taken during the decode. Then the result stays in
            // `decoded` and is freed below instead of being published.
            if (state == State::Decoding) {
                surface = decoded;
                state = State::Done;
                decoded = nullptr;
            }
        }
        if (decoded) SDL_FreeSurface(decoded);
        done.notify_all();
    }
};

Texture2D::Texture2D()
{
    // Serials start at 1 and are not reused, which keeps getPixelsId() distinct between pictures:
    // serial 3 at pixel version 2 gives (3 << 32) | 2.
    static std::atomic<std::uint64_t> pictures{0};
    m_serial = ++pictures;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath)
{
    PictureHeader header;
    if (!PictureHeader::read(fullPath, header)) {
        // Not a PNG (or a damaged one): whatever SDL_image reads, decoded now.
        ++ahead().gameThreadDecodes;
        Texture2D* texture = createWithSurface(IMG_Load_RW(openContentFile(fullPath), 1));
        if (texture) texture->m_path = fullPath;
        return texture;
    }
    auto* texture = new Texture2D();
    texture->m_path = fullPath;
    texture->m_size = Size(static_cast<float>(header.fullWidth), static_cast<float>(header.fullHeight));
    texture->m_storedWidth = header.width;
    texture->m_storedHeight = header.height;
    // The stored part as fractions of the full picture: 50 x 25 pixels kept at offset (20, 10) of
    // a 100 x 50 picture give (0.2, 0.2, 0.5, 0.5).
    texture->m_storedUV = Rect(static_cast<float>(header.offsetX) / static_cast<float>(header.fullWidth),
                               static_cast<float>(header.offsetY) / static_cast<float>(header.fullHeight),
                               static_cast<float>(header.width) / static_cast<float>(header.fullWidth),
                               static_cast<float>(header.height) / static_cast<float>(header.fullHeight));
    texture->autorelease();
    // Comes after the path is set, since decodeAhead() does nothing for a picture without one.
    if (ahead().decodeAhead) texture->decodeAhead();
    return texture;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface)
{
    // The surface is given up here even when the conversion fails, so the caller must not free it
    // in either case.
    SDL_Surface* argb = toArgb(surface);
    if (!argb) return nullptr;
    auto* texture = new Texture2D();
    texture->m_surface = argb;
    texture->m_size = Size(static_cast<float>(argb->w), static_cast<float>(argb->h));
    texture->m_storedWidth = argb->w;
    texture->m_storedHeight = argb->h;
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D()
{
    forgetDecodeJob();
    forget(ahead().awaitingUpload, this);
    // A page coordinate of 0 or more means the pixels never reached the page, so the page still
    // lists this picture. m_page is released only after this body, so the page is still there.
    if (m_page && m_pageX >= 0) forget(m_page->m_awaitingPixels, this);
    // Pictures outlive no page they are placed on (they hold it), so this page has none left.
    if (m_texture) {
        SDL_DestroyTexture(m_texture);
        auto& list = texturesWithCopies();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (m_surface) SDL_FreeSurface(m_surface);
}

// Makes sure the pixels are in, and returns whether they are. They come from the loader thread's
// finished or running job, or are decoded here when there is no job or it has not started.
bool Texture2D::decode()
{
    if (m_surface) return true;
    // A failure is final: the file is not tried again and is reported only once.
    if (m_decodeFailed || m_path.empty()) return false;
    SDL_Surface* decoded = nullptr;
    bool decodedAhead = false;
    if (m_decodeJob) {
        std::unique_lock<std::mutex> lock(m_decodeJob->mutex);
        // Waiting gives the mutex up, which lets run() store its result; the condition is checked
        // again on each wake-up.
        if (m_decodeJob->state == DecodeJob::State::Decoding) {
            // A wait for the loader thread holds the frame up as a decode here would: it counts.
            ++ahead().gameThreadDecodes;
            m_decodeJob->done.wait(lock, [this] { return m_decodeJob->state != DecodeJob::State::Decoding; });
            decodedAhead = true;
        } else if (m_decodeJob->state == DecodeJob::State::Done) {
            decodedAhead = true;
        }
        if (decodedAhead) {
            // Ownership moves to this picture, so the job's pointer is cleared or its destructor
            // would free the same surface.
            decoded = m_decodeJob->surface;
            m_decodeJob->surface = nullptr;
        }
        // Still queued: decoded here, and the loader thread leaves it.
        m_decodeJob->state = DecodeJob::State::Taken;
        // Unlocked first because forgetDecodeJob() locks the same mutex and may then destroy the
        // job along with it.
        lock.unlock();
        forgetDecodeJob();
    }
    // A null result from the loader thread counts as decoded too, so a broken file is not decoded
    // a second time here.
    if (!decodedAhead) {
        ++ahead().gameThreadDecodes;
        decoded = decodeFile(m_path);
    }
    return install(decoded);
}

bool Texture2D::install(SDL_Surface* decoded)
{
    // The size has to match the header, because the atlas place and the uv rects were worked out
    // from it before any pixel was read.
    if (!decoded || decoded->w != m_storedWidth || decoded->h != m_storedHeight) {
        if (decoded) SDL_FreeSurface(decoded);
        m_decodeFailed = true;
        reportMissingContent(m_path, "a picture that decodes");
        // A failed picture leaves the page's list, or uploadAhead() would keep holding the page
        // back for it.
        if (m_page && m_pageX >= 0) forget(m_page->m_awaitingPixels, this);
        return false;
    }
    m_surface = decoded;
    Texture2D* drawn = this;
    if (m_page && m_pageX >= 0) {
        // The place was reserved earlier with only its position known. Once filled, the
        // coordinates go back to -1, which marks that nothing is left to copy.
        TextureAtlas::fill(*m_page, m_pageX, m_pageY, m_surface);
        m_pageX = m_pageY = -1;
        forget(m_page->m_awaitingPixels, this);
        drawn = m_page.get();
    }
    // What goes to the GPU is the texture drawn from: the page for a placed picture, otherwise the
    // picture itself.
    if (ahead().decodeAhead && !drawn->m_texture) remember(ahead().awaitingUpload, drawn);
    return true;
}

SDL_Surface* Texture2D::getSurface()
{
    decode();
    return m_surface;
}

bool Texture2D::prepareToDraw() { return decode(); }

// Does nothing for an ordinary picture, whose list is empty. The final clear also drops pictures
// that had already failed before they were placed, for which decode() returns at once.
void Texture2D::completePage()
{
    // A decode copies the picture in and takes it off the list (so does a failed one).
    const std::vector<Texture2D*> awaiting = m_awaitingPixels;
    for (Texture2D* picture : awaiting) picture->decode();
    m_awaitingPixels.clear();
}

void Texture2D::setDecodeAhead(bool on) { ahead().decodeAhead = on; }

bool Texture2D::isDecodingAhead() { return ahead().decodeAhead; }

void Texture2D::decodeAhead()
{
    if (m_surface || m_decodeJob || m_decodeFailed || m_path.empty()) return;
    // The posted work shares ownership of the job and not of the picture, so either side may let
    // go first. A picture is in the `decoding` list exactly while it has a job, and
    // collectDecodedAhead() relies on that.
    m_decodeJob = std::make_shared<DecodeJob>(m_path);
    ahead().decoding.push_back(this);
    BackgroundLoader::getInstance().post([job = m_decodeJob] { job->run(); }, BackgroundLoader::Priority::Ahead);
}

void Texture2D::forgetDecodeJob()
{
    if (!m_decodeJob) return;
    {
        // A job still queued or running is left to the loader thread, which drops its result.
        std::lock_guard<std::mutex> lock(m_decodeJob->mutex);
        // A finished job keeps its state, and its destructor frees whatever surface is still in
        // it.
        if (m_decodeJob->state != DecodeJob::State::Done) m_decodeJob->state = DecodeJob::State::Taken;
    }
    // Dropped after the lock's scope has closed, since this may be the last reference and would
    // destroy a locked mutex.
    m_decodeJob.reset();
    forget(ahead().decoding, this);
}

void Texture2D::collectDecodedAhead()
{
    // Two passes, because forgetDecodeJob() erases from the list that the first loop walks.
    std::vector<Texture2D*> arrived;
    for (Texture2D* texture : ahead().decoding) {
        std::lock_guard<std::mutex> lock(texture->m_decodeJob->mutex);
        if (texture->m_decodeJob->state == DecodeJob::State::Done) arrived.push_back(texture);
    }
    for (Texture2D* texture : arrived) {
        SDL_Surface* decoded = nullptr;
        {
            std::lock_guard<std::mutex> lock(texture->m_decodeJob->mutex);
            decoded = texture->m_decodeJob->surface;
            texture->m_decodeJob->surface = nullptr;
            texture->m_decodeJob->state = DecodeJob::State::Taken;
        }
        texture->forgetDecodeJob();
        texture->install(decoded);
    }
}

std::size_t Texture2D::countDecodingAhead() { return ahead().decoding.size(); }

bool Texture2D::uploadAhead(SDL_Renderer* renderer, std::size_t budgetBytes, bool pages)
{
    std::size_t spent = 0;
    bool left = false;
    // Works on a copy, as entries are taken off the real list during the loop.
    const std::vector<Texture2D*> waiting = ahead().awaitingUpload;
    for (Texture2D* texture : waiting) {
        if (texture->m_texture && texture->m_textureRenderer == renderer) {
            forget(ahead().awaitingUpload, texture);
            continue;
        }
        // A page may still be given pictures until the caller says no more are coming.
        if (texture->m_atlasPage && (!pages || !texture->m_awaitingPixels.empty())) {
            left = true;
            continue;
        }
        // Checked before each upload, so the last one may overshoot: with a budget of 1,000,000
        // bytes a 512 x 512 picture (1,048,576) still goes up and the next one waits. A budget of
        // 0 uploads nothing.
        if (spent >= budgetBytes) {
            left = true;
            break;
        }
        spent += static_cast<std::size_t>(texture->m_storedWidth) * static_cast<std::size_t>(texture->m_storedHeight) * 4;
        // Taken off the list even when no copy could be made; the first draw then tries again.
        texture->getSDLTexture(renderer);
        forget(ahead().awaitingUpload, texture);
    }
    return left;
}

bool Texture2D::hasUploadsAhead(SDL_Renderer* renderer)
{
    return std::any_of(ahead().awaitingUpload.begin(), ahead().awaitingUpload.end(), [renderer](Texture2D* texture) {
        return !texture->m_texture || texture->m_textureRenderer != renderer;
    });
}

void Texture2D::forgetUploadsAhead() { ahead().awaitingUpload.clear(); }

std::uint64_t Texture2D::gameThreadDecodes() { return ahead().gameThreadDecodes; }

std::uint64_t Texture2D::uploads() { return ahead().uploads; }

// Grows one rectangle to cover all changes since the last upload: (0, 0, 10, 10) followed by (20,
// 5, 10, 10) becomes (0, 0, 30, 15). A width of 0 means nothing is stale.
void Texture2D::markPixelsChanged(int x, int y, int w, int h)
{
    ++m_pixelsVersion;
    if (m_dirtyW == 0) {
        m_dirtyX = x;
        m_dirtyY = y;
        m_dirtyW = w;
        m_dirtyH = h;
        return;
    }
    // Worked out before the left and top edges move, because both depend on the old origin.
    const int right = std::max(m_dirtyX + m_dirtyW, x + w), bottom = std::max(m_dirtyY + m_dirtyH, y + h);
    m_dirtyX = std::min(m_dirtyX, x);
    m_dirtyY = std::min(m_dirtyY, y);
    m_dirtyW = right - m_dirtyX;
    m_dirtyH = bottom - m_dirtyY;
}

void Texture2D::setAtlasPlace(Texture2D* page, const Rect& uv)
{
    // Leaves the old page's list while that page is still held; the next line may release it.
    if (m_page && m_pageX >= 0) forget(m_page->m_awaitingPixels, this);
    m_page.reset(page);
    m_pageUV = uv;
    m_pageX = m_pageY = -1;
}

bool Texture2D::reserveAtlasPlace(TextureAtlas& atlas)
{
    RefPtr<Texture2D> page;
    Rect uv;
    int x = 0, y = 0;
    if (!atlas.reserve(m_storedWidth, m_storedHeight, page, uv, x, y)) return false;
    // Clears the pending coordinates, so they are set only afterwards, in the branch for pixels
    // that are not in yet.
    setAtlasPlace(page.get(), uv);
    if (m_surface) {
        TextureAtlas::fill(*m_page, x, y, m_surface);
        if (ahead().decodeAhead && !m_page->m_texture) remember(ahead().awaitingUpload, m_page.get());
    } else {
        m_pageX = x;
        m_pageY = y;
        m_page->m_awaitingPixels.push_back(this);
    }
    return true;
}

// Scales and shifts into the picture's part of the page: with a part at (0.25, 0.5) sized 0.125 x
// 0.125, the right half (0.5, 0, 0.5, 1) becomes (0.3125, 0.5, 0.0625, 0.125).
Rect Texture2D::mapUV(const Rect& uv) const
{
    if (!m_page) return uv;
    return {m_pageUV.origin.x + uv.origin.x * m_pageUV.size.width, m_pageUV.origin.y + uv.origin.y * m_pageUV.size.height,
            uv.size.width * m_pageUV.size.width, uv.size.height * m_pageUV.size.height};
}

SDL_Texture* Texture2D::getSDLTexture(SDL_Renderer* renderer)
{
    if (m_texture && m_textureRenderer == renderer) {
        if (m_dirtyW > 0) {
            SDL_Rect part{m_dirtyX, m_dirtyY, m_dirtyW, m_dirtyH};
            // The first stale pixel, at 4 bytes each: on a page with rows of 4096 bytes, (10, 2)
            // lies 2 * 4096 + 40 = 8232 bytes in. The full row length is passed on so that SDL
            // steps from row to row correctly.
            const auto* pixels = static_cast<const Uint8*>(m_surface->pixels) +
                                 static_cast<std::ptrdiff_t>(m_dirtyY) * m_surface->pitch +
                                 static_cast<std::ptrdiff_t>(m_dirtyX) * 4;
            SDL_UpdateTexture(m_texture, &part, pixels, m_surface->pitch);
            ++ahead().uploads;
            m_dirtyW = m_dirtyH = 0;
        }
        return m_texture;
    }
    if (!decode()) return nullptr;
    // A page goes up whole, and stays as it went up.
    completePage();
    m_sealed = true;
    // Filling the page marked parts as stale, but the whole surface goes up next, so those marks
    // are dropped.
    m_dirtyW = m_dirtyH = 0;
    // A picture has one GPU copy at a time, so drawing on another renderer replaces the copy made
    // for the first.
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = SDL_CreateTextureFromSurface(renderer, m_surface);
    ++ahead().uploads;
    m_textureRenderer = renderer;
    auto& list = texturesWithCopies();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    if (m_texture) {
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeLinear);
    }
    return m_texture;
}

// Call it before the renderer is destroyed. The pictures keep their pixels, so getSDLTexture() can
// make new copies for the next renderer.
void Texture2D::rendererDestroyed(SDL_Renderer* renderer)
{
    auto& list = texturesWithCopies();
    for (auto it = list.begin(); it != list.end();) {
        Texture2D* texture = *it;
        if (texture->m_textureRenderer == renderer) {
            texture->m_texture = nullptr;
            texture->m_textureRenderer = nullptr;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng

// Pictures decoded ahead on the loader thread, and the GPU copies made of them: what the game
// thread still does (and counts) when a picture is drawn before its pixels arrive, a picture
// that goes away while the loader works on it, and atlas pages, which go up whole and are never
// updated once a renderer has made their texture.
#include "engine/base/BackgroundLoader.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "support/EngineFixture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <future>
#include <string>

using eng::RefPtr;
using eng::Texture2D;

namespace {

// Holds the loader thread until released, so that what is posted after it waits.
class LoaderHold {
public:
    LoaderHold()
    {
        std::shared_future<void> released = m_release.get_future().share();
        eng::BackgroundLoader::getInstance().post([released] { released.wait(); });
    }
    ~LoaderHold() { release(); }
    void release()
    {
        if (m_released) return;
        m_released = true;
        m_release.set_value();
    }

private:
    std::promise<void> m_release;
    bool m_released = false;
};

class DecodeAheadTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Texture2D::setDecodeAhead(true);
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        eng::BackgroundLoader::getInstance().waitUntilIdle();
        Texture2D::collectDecodedAhead();
        Texture2D::forgetUploadsAhead();
        Texture2D::setDecodeAhead(false);
        if (renderer) {
            Texture2D::rendererDestroyed(renderer);
            SDL_DestroyRenderer(renderer);
        }
        SDL_FreeSurface(m_surface);
        EngineFixture::TearDown();
    }

    // A picture of the built content, made as the texture cache makes it.
    static RefPtr<Texture2D> picture(const std::string& name)
    {
        return RefPtr<Texture2D>(Texture2D::createWithFile(eng::FileUtils::getInstance().fullPathForFilename(name)));
    }
    static void loaderDone()
    {
        eng::BackgroundLoader::getInstance().waitUntilIdle();
        Texture2D::collectDecodedAhead();
    }

    SDL_Renderer* renderer = nullptr;

private:
    SDL_Surface* m_surface = nullptr;
};

TEST_F(DecodeAheadTest, PixelsDecodedOnTheLoaderThreadAreTakenInWithoutAGameThreadDecode)
{
    const std::uint64_t decodes = Texture2D::gameThreadDecodes();
    RefPtr<Texture2D> cell = picture("block/db_1.png");
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->isDecoded());
    EXPECT_EQ(Texture2D::countDecodingAhead(), 1u);
    loaderDone();
    EXPECT_TRUE(cell->isDecoded());
    EXPECT_EQ(Texture2D::countDecodingAhead(), 0u);
    EXPECT_TRUE(cell->prepareToDraw());
    EXPECT_EQ(Texture2D::gameThreadDecodes(), decodes);
}

TEST_F(DecodeAheadTest, APictureDrawnBeforeItsTurnOnTheLoaderIsDecodedHereOnceAndCounted)
{
    RefPtr<Texture2D> cell;
    std::uint64_t decodes = 0;
    {
        LoaderHold hold;
        cell = picture("block/db_2.png");
        decodes = Texture2D::gameThreadDecodes();
        ASSERT_TRUE(cell->prepareToDraw());
        EXPECT_TRUE(cell->isDecoded());
        EXPECT_EQ(Texture2D::gameThreadDecodes(), decodes + 1);
        EXPECT_EQ(Texture2D::countDecodingAhead(), 0u);
    }
    // The loader thread, released, leaves the picture it no longer has to decode.
    loaderDone();
    EXPECT_TRUE(cell->prepareToDraw());
    EXPECT_EQ(Texture2D::gameThreadDecodes(), decodes + 1);
    EXPECT_EQ(cell->getSurface()->w, 50);
}

TEST_F(DecodeAheadTest, APictureGoneWhileQueuedOrDecodingIsDroppedByTheLoader)
{
    {
        LoaderHold hold;
        picture("bg/bj_1.png");
        EXPECT_EQ(Texture2D::countDecodingAhead(), 1u);
        // The autorelease pool lets the picture go with the frame.
        testing_support::tickFrames(1);
        EXPECT_EQ(Texture2D::countDecodingAhead(), 0u);
    }
    // Gone while the loader thread is (most likely) decoding it.
    picture("bg/play_bg.png");
    testing_support::tickFrames(1);
    EXPECT_EQ(Texture2D::countDecodingAhead(), 0u);
    loaderDone();
    EXPECT_EQ(Texture2D::countDecodingAhead(), 0u);
}

TEST_F(DecodeAheadTest, APageGoesUpWholeOnceAndTakesNoPictureAfterARendererDrewFromIt)
{
    Texture2D::setDecodeAhead(false);
    eng::TextureAtlas atlas;
    RefPtr<Texture2D> first = picture("block/db_1.png"), second = picture("block/db_2.png");
    ASSERT_TRUE(first->reserveAtlasPlace(atlas));
    ASSERT_TRUE(second->reserveAtlasPlace(atlas));
    Texture2D* page = first->getDrawTexture();
    ASSERT_EQ(second->getDrawTexture(), page);
    ASSERT_TRUE(page->isAtlasPage());

    // Only the first picture is drawn; the page goes up with both in it.
    const std::uint64_t uploads = Texture2D::uploads();
    ASSERT_TRUE(first->prepareToDraw());
    EXPECT_FALSE(second->isDecoded());
    ASSERT_NE(page->getSDLTexture(renderer), nullptr);
    EXPECT_TRUE(second->isDecoded());
    EXPECT_TRUE(page->isSealed());
    EXPECT_EQ(Texture2D::uploads(), uploads + 1);

    // A picture named later goes to a new page; drawing the old page again uploads nothing.
    RefPtr<Texture2D> later = picture("block/fruit_1_0.png");
    ASSERT_TRUE(later->reserveAtlasPlace(atlas));
    EXPECT_NE(later->getDrawTexture(), page);
    ASSERT_TRUE(later->prepareToDraw());
    EXPECT_NE(page->getSDLTexture(renderer), nullptr);
    EXPECT_EQ(Texture2D::uploads(), uploads + 1);
    EXPECT_EQ(atlas.pageCount(), 2u);
}

TEST_F(DecodeAheadTest, UploadsAheadTakeOwnPicturesAtOnceAndPagesOnlyWhenAskedAndComplete)
{
    eng::TextureAtlas atlas;
    RefPtr<Texture2D> own = picture("ui/top_bar.png"), placed = picture("block/db_1.png");
    ASSERT_TRUE(placed->reserveAtlasPlace(atlas));
    loaderDone();
    Texture2D* page = placed->getDrawTexture();
    RefPtr<Texture2D> pending;
    {
        LoaderHold hold;
        pending = picture("block/db_2.png");
        ASSERT_TRUE(pending->reserveAtlasPlace(atlas));
        ASSERT_EQ(pending->getDrawTexture(), page);
        // A page with a picture still to come is left, whatever the call allows.
        EXPECT_TRUE(Texture2D::uploadAhead(renderer, 1u << 24, true));
        EXPECT_TRUE(own->isSealed());
        EXPECT_FALSE(page->isSealed());
    }
    loaderDone();
    // Complete, but not asked for: more pictures might still be coming to it.
    EXPECT_TRUE(Texture2D::uploadAhead(renderer, 1u << 24, false));
    EXPECT_FALSE(page->isSealed());
    EXPECT_TRUE(Texture2D::hasUploadsAhead(renderer));
    EXPECT_FALSE(Texture2D::uploadAhead(renderer, 1u << 24, true));
    EXPECT_TRUE(page->isSealed());
    EXPECT_FALSE(Texture2D::hasUploadsAhead(renderer));
}

TEST_F(DecodeAheadTest, UploadsAheadStopAtTheBudget)
{
    RefPtr<Texture2D> a = picture("bg/bj_1.png"), b = picture("bg/bj_0.png");
    loaderDone();
    const std::uint64_t uploads = Texture2D::uploads();
    // One picture reaches the budget: the next waits for the next call.
    EXPECT_TRUE(Texture2D::uploadAhead(renderer, 1, true));
    EXPECT_EQ(Texture2D::uploads(), uploads + 1);
    EXPECT_FALSE(Texture2D::uploadAhead(renderer, 1, true));
    EXPECT_EQ(Texture2D::uploads(), uploads + 2);
    EXPECT_TRUE(a->isSealed() && b->isSealed());
}

} // namespace

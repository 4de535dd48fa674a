#include "desktop/DesktopHostActivity.hpp"

#include "desktop/BannerStrip.hpp"
#include "desktop/InterstitialOverlay.hpp"
#include "desktop/RewardedVideoOverlay.hpp"
#include "engine/scene/Director.hpp"
#include "services/HostEntryPoints.hpp"

#include <utility>

namespace {
// Drawing order of the overlays on their root: a video covers an interstitial, which covers
// the banner.
constexpr int kBannerZ = 0;
constexpr int kInterstitialZ = 10;
constexpr int kVideoZ = 20;

// An overlay counts as shown while it is in the overlay tree that the director draws.
bool isOnScreen(const eng::Node* overlay, const eng::Node* root)
{
    return overlay && root && overlay->getParent() == root &&
           eng::Director::getInstance().getNotificationNode() == root;
}
} // namespace

DesktopHostActivity::DesktopHostActivity(VideoCompletion completion) : m_completion(std::move(completion))
{
    if (!m_completion) {
        m_completion = [] { Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr); };
    }
}

DesktopHostActivity::~DesktopHostActivity()
{
    eng::Director& director = eng::Director::getInstance();
    if (m_root && director.getNotificationNode() == m_root.get()) director.setNotificationNode(nullptr);
}

eng::Node* DesktopHostActivity::overlayRoot()
{
    eng::Director& director = eng::Director::getInstance();
    if (m_root && director.getNotificationNode() == m_root.get()) return m_root.get();
    // First use, or the director was shut down (which drops its notification node and stops
    // everything on it): start from a fresh root.
    m_banner.reset();
    m_interstitial.reset();
    m_video.reset();
    m_root.reset(eng::Node::create());
    m_root->setContentSize(director.getWinSize());
    director.setNotificationNode(m_root.get());
    return m_root.get();
}

void DesktopHostActivity::showBanner(bool)
{
    if (isBannerShown()) return;
    eng::Node* root = overlayRoot();
    m_banner.reset(BannerStrip::create(kBannerHeight));
    if (m_banner) root->addChild(m_banner.get(), kBannerZ);
}

void DesktopHostActivity::hideBanner()
{
    if (m_banner) m_banner->removeFromParentAndCleanup(true);
    m_banner.reset();
}

void DesktopHostActivity::showInterstitial()
{
    if (isInterstitialShown()) return;
    eng::Node* root = overlayRoot();
    m_interstitial.reset(InterstitialOverlay::create(kInterstitialSeconds, [this] { m_interstitial.reset(); }));
    if (m_interstitial) root->addChild(m_interstitial.get(), kInterstitialZ);
}

bool DesktopHostActivity::isReadyVideo() { return m_videoReady; }

void DesktopHostActivity::showVideo()
{
    if (!m_videoReady || isVideoShown()) return;
    eng::Node* root = overlayRoot();
    m_video.reset(RewardedVideoOverlay::create(kVideoSeconds, [this] {
        m_video.reset();
        // The activity reports a watched video from its own thread, handed over to the game
        // thread; here that hand-over is the next frame.
        eng::Director::getInstance().runOnGameThread(m_completion);
    }));
    if (m_video) root->addChild(m_video.get(), kVideoZ);
}

void DesktopHostActivity::videoCompleted() { m_completion(); }

bool DesktopHostActivity::isBannerShown() const { return isOnScreen(m_banner.get(), m_root.get()); }

bool DesktopHostActivity::isInterstitialShown() const { return isOnScreen(m_interstitial.get(), m_root.get()); }

bool DesktopHostActivity::isVideoShown() const { return isOnScreen(m_video.get(), m_root.get()); }

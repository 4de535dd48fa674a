#pragma once

#include "engine/base/RefPtr.hpp"
#include "services/HostActivity.hpp"

#include <functional>

namespace eng {
class Node;
}
class BannerStrip;
class InterstitialOverlay;
class RewardedVideoOverlay;

// The activity as the desktop program plays it: it answers "is a video ready" from a setting
// and draws the adverts itself, above the game, on the frame clock.
//
// - showVideo: a full-window "rewarded video" counting down 3, 2, 1 over 3 s of game time,
//   swallowing touches; at its end the video-completion entry point is called on the game
//   thread (the next frame), exactly once per video.
// - showInterstitial: a full-window advert that a tap or 5 s closes.
// - showBanner / hideBanner: a strip along the bottom of the window; it takes only the
//   touches that land on it.
//
// The overlays hang from one root node that the host installs as the director's notification
// node (again after a director shutdown, when it next shows something). Game thread only.
// The program keeps the host alive while PlatformHelper uses it.
class DesktopHostActivity : public HostActivity {
public:
    // How long the stand-in video runs, and how long an untouched interstitial stays.
    static constexpr float kVideoSeconds = 3.0f;
    static constexpr float kInterstitialSeconds = 5.0f;
    // Height of the banner strip in design points.
    static constexpr float kBannerHeight = 60.0f;

    // How the host reports a watched video to the game.
    using VideoCompletion = std::function<void()>;

    // A host whose videos are ready (the command line's default). A watched video is reported
    // through `completion`; by default the exported video-completion entry point, as the
    // activity on a device does (tests pass a recorder).
    explicit DesktopHostActivity(VideoCompletion completion = {});
    // Removes its overlays from the director.
    ~DesktopHostActivity() override;
    DesktopHostActivity(const DesktopHostActivity&) = delete;
    DesktopHostActivity& operator=(const DesktopHostActivity&) = delete;

    void showBanner(bool flag) override;
    void hideBanner() override;
    void showInterstitial() override;
    bool isReadyVideo() override;
    // Starts the stand-in video, unless none is ready or one is already playing.
    void showVideo() override;

    // The answer of isReadyVideo from now on (--video ready|never, the script's host step).
    void setVideoReady(bool ready) { m_videoReady = ready; }
    // Reports a watched video at once, as the activity would: calls the completion entry
    // point now (the script's "video_completed" step).
    void videoCompleted();

    // What is on screen, for tests and the dump.
    bool isBannerShown() const;
    bool isInterstitialShown() const;
    bool isVideoShown() const;
    // The root of the overlays (the notification node while installed), or null before the
    // host has shown anything.
    eng::Node* getOverlayRoot() const { return m_root.get(); }

private:
    // The overlay root, installed as the director's notification node.
    eng::Node* overlayRoot();

    VideoCompletion m_completion;
    bool m_videoReady = true;
    eng::RefPtr<eng::Node> m_root;
    eng::RefPtr<BannerStrip> m_banner;
    eng::RefPtr<InterstitialOverlay> m_interstitial;
    eng::RefPtr<RewardedVideoOverlay> m_video;
};

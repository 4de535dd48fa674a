#pragma once

#include "engine/base/RecentList.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class HostActivity;
class VideoRequest;

// The game's way to the host activity: adverts, rewarded videos, and the way back when a video
// has been watched.
//
// A singleton created on first use that lives until the process ends. It keeps no game state:
// only the installed transport, a weak link to the reward of the screen that asked for the video
// now playing, and a record of the calls made (for the automation dump and the tests). Every
// member is meant for the game thread.
class PlatformHelper {
public:
    // The single instance.
    static PlatformHelper* getInstance();

    // Installs the transport that reaches the host, or none (nullptr). The helper only borrows
    // it: the program that installs it keeps it alive until it installs another or nullptr.
    // With no transport every call does nothing and isVideoReady() is false.
    void setHost(HostActivity* host);
    // The installed transport, or nullptr.
    HostActivity* getHost() const;

    // Asks the host to show its banner advert (host method "showBanner").
    void showBanner(bool flag);
    // Asks the host to hide its banner advert ("hideBanner").
    void hideBanner();
    // Asks the host to show an interstitial advert ("showInterstitial").
    void showInterstitial();
    // Whether the host has a rewarded video ready ("isReadyVideo"); false without a host.
    bool isVideoReady();
    // Asks the host to start a rewarded video ("showVideo") on behalf of the screen that holds
    // `request`: when the video has been watched, that request's reward runs (if it still
    // exists). A later request replaces an earlier one that has not been paid.
    void showVideo(const VideoRequest& request);
    // Asks the host to start a rewarded video that pays no screen.
    void showVideo();

    // Called by the host's video-completion entry point: a rewarded video has been watched to
    // the end. Runs, once, the reward of the request that asked for it if that request still
    // exists; otherwise writes a line to the debug log and does nothing else.
    void videoDidFinished();

    // Every call the game made into the host since launch (or since clearHostCalls), in order:
    // the host method name, with a boolean argument in brackets where it has one, e.g.
    // "showBanner(false)", "isReadyVideo". Calls are recorded whether or not a host is installed.
    // Only the most recent eng::RecentList::kDefaultCapacity are kept (polls for a video add
    // one every tenth of a second); the older ones are let go and counted.
    const std::vector<std::string>& getHostCalls() const;
    // How many recorded calls have been let go from the front of getHostCalls().
    std::size_t getDroppedHostCalls() const;
    // Forgets the recorded calls (tests, and a fresh automation run).
    void clearHostCalls();

    PlatformHelper(const PlatformHelper&) = delete;
    PlatformHelper& operator=(const PlatformHelper&) = delete;

private:
    PlatformHelper() = default;

    HostActivity* m_host = nullptr;
    // The reward of the screen that asked for the video now playing (weak: the screen owns it).
    std::weak_ptr<std::function<void()>> m_pendingReward;
    eng::RecentList<std::string> m_hostCalls;
};

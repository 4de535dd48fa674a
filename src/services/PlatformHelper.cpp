/*
 * Forwards advert and video requests to the installed host and pays the waiting screen when a
 * video completes. Requests are recorded before the host is checked, so the record does not depend
 * on one. At most one reward is pending, held weakly between showVideo() and videoDidFinished().
 */
#include "services/PlatformHelper.hpp"

#include "engine/base/Log.hpp"
#include "services/HostActivity.hpp"
#include "services/VideoRequest.hpp"

#include <utility>

PlatformHelper* PlatformHelper::getInstance()
{
    static PlatformHelper instance;
    return &instance;
}

void PlatformHelper::setHost(HostActivity* host)
{
    m_host = host;
}

HostActivity* PlatformHelper::getHost() const
{
    return m_host;
}

void PlatformHelper::showBanner(bool flag)
{
    m_hostCalls.push(flag ? "showBanner(true)" : "showBanner(false)");
    if (m_host) m_host->showBanner(flag);
}

void PlatformHelper::hideBanner()
{
    m_hostCalls.push("hideBanner");
    if (m_host) m_host->hideBanner();
}

void PlatformHelper::showInterstitial()
{
    m_hostCalls.push("showInterstitial");
    if (m_host) m_host->showInterstitial();
}

bool PlatformHelper::isVideoReady()
{
    m_hostCalls.push("isReadyVideo");
    return m_host && m_host->isReadyVideo();
}

void PlatformHelper::showVideo(const VideoRequest& request)
{
    m_hostCalls.push("showVideo");
    // Set before the host is called, so a completion reported from inside that call would still
    // find its reward.
    m_pendingReward = request.reward();
    if (m_host) m_host->showVideo();
}

void PlatformHelper::showVideo()
{
    m_hostCalls.push("showVideo");
    // Drops an earlier request's claim, so this video cannot pay it.
    m_pendingReward.reset();
    if (m_host) m_host->showVideo();
}

void PlatformHelper::videoDidFinished()
{
    // One video pays once: a second report of the same video finds nothing pending.
    std::shared_ptr<std::function<void()>> reward = m_pendingReward.lock();
    // Cleared before the reward runs: a reward that asks for another video keeps its new claim.
    m_pendingReward.reset();
    // The locked pointer keeps the function alive even if it destroys its own screen; an empty
    // function is caught here because calling it would throw.
    if (!reward || !*reward) {
        eng::Log::line("video completed, but no screen is waiting for it");
        return;
    }
    (*reward)();
}

const std::vector<std::string>& PlatformHelper::getHostCalls() const
{
    return m_hostCalls.entries();
}

std::size_t PlatformHelper::getDroppedHostCalls() const
{
    return m_hostCalls.dropped();
}

void PlatformHelper::clearHostCalls()
{
    m_hostCalls.clear();
}

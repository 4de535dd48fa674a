#include "services/PlatformHelper.hpp"

#include "board/GameLayer.hpp"
#include "services/HostActivity.hpp"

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
    m_hostCalls.push_back(flag ? "showBanner(true)" : "showBanner(false)");
    if (m_host) m_host->showBanner(flag);
}

void PlatformHelper::hideBanner()
{
    m_hostCalls.push_back("hideBanner");
    if (m_host) m_host->hideBanner();
}

void PlatformHelper::showInterstitial()
{
    m_hostCalls.push_back("showInterstitial");
    if (m_host) m_host->showInterstitial();
}

bool PlatformHelper::isVideoReady()
{
    m_hostCalls.push_back("isReadyVideo");
    return m_host && m_host->isReadyVideo();
}

void PlatformHelper::showVideo()
{
    m_hostCalls.push_back("showVideo");
    if (m_host) m_host->showVideo();
}

void PlatformHelper::videoDidFinished()
{
    // The relive is the one reward a finished video brings; without a board nothing happens.
    if (GameLayer* board = GameLayer::getInstance()) board->relive(true);
}

const std::vector<std::string>& PlatformHelper::getHostCalls() const
{
    return m_hostCalls;
}

void PlatformHelper::clearHostCalls()
{
    m_hostCalls.clear();
}

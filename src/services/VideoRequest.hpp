#pragma once

#include <functional>
#include <memory>

// A screen's claim on the reward of a rewarded video it asks the host to show.
//
// The screen keeps the request as a member, made with what a watched video pays it, and passes it
// to PlatformHelper::showVideo. When the host reports the video watched to the end, the reward of
// the request that asked last runs once, provided the request still exists; a screen that has gone
// in between (and its request with it) is paid nothing. The helper keeps only a weak link to the
// reward, so a request never outlives its screen and never has to be unregistered by hand.
class VideoRequest {
public:
    using Reward = std::function<void()>;

    explicit VideoRequest(Reward reward) : m_reward(std::make_shared<Reward>(std::move(reward))) {}

    VideoRequest(const VideoRequest&) = delete;
    VideoRequest& operator=(const VideoRequest&) = delete;

    // The reward, shared weakly with PlatformHelper while a video asked for by this request plays.
    const std::shared_ptr<Reward>& reward() const { return m_reward; }

private:
    std::shared_ptr<Reward> m_reward;
};

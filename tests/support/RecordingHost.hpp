#pragma once

#include "services/HostActivity.hpp"

namespace testing_support {

// A host activity that answers "is a video ready" as told and counts the adverts and videos
// asked of it.
class RecordingHost : public HostActivity {
public:
    void showBanner(bool) override {}
    void hideBanner() override {}
    void showInterstitial() override { ++interstitials; }
    bool isReadyVideo() override { return videoReady; }
    void showVideo() override { ++videos; }

    bool videoReady = false;
    int interstitials = 0;
    int videos = 0;
};

} // namespace testing_support

#pragma once

// The activity that hosts the game: it shows the adverts and the rewarded videos.
//
// PlatformHelper is the game's only caller. On a device the implementation forwards each call
// to the activity's static method of the same name over JNI; on the desktop a stand-in draws the
// adverts itself. Calls come on the game thread and must return promptly: showing something is
// only requested here, and a finished rewarded video is reported back later through the exported
// completion entry point (HostEntryPoints.hpp), not through a return value.
class HostActivity {
public:
    virtual ~HostActivity() = default;

    // Shows the banner advert; the meaning of the flag is the host's (the board passes false).
    virtual void showBanner(bool flag) = 0;
    // Hides the banner advert.
    virtual void hideBanner() = 0;
    // Shows a full-screen interstitial advert.
    virtual void showInterstitial() = 0;
    // Whether a rewarded video could be shown now; false when the host cannot tell.
    virtual bool isReadyVideo() = 0;
    // Starts a rewarded video; when it has been watched to the end the host calls the
    // video-completion entry point on the game thread.
    virtual void showVideo() = 0;
};

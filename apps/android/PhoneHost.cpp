// On a device the host activity is reached over JNI. The library installs the transport as the
// game's host while it is being loaded, before the activity can call into the game; the JavaVM
// that the transport uses arrives with JNI_OnLoad right after, and until then every host call
// does nothing (as with no host at all).

#include "jni/JniHostActivity.hpp"
#include "services/PlatformHelper.hpp"

namespace {

[[gnu::constructor]] void installJniHost()
{
    // Lives as long as the process, as the library does: never destroyed, so no exit-time
    // destructor can run while another thread still calls the host.
    static JniHostActivity* host = new JniHostActivity();
    PlatformHelper::getInstance()->setHost(host);
}

} // namespace

/*
 * Builds each handler on the first call of its accessor and returns that same object afterwards.
 * C++ makes the construction of these local statics thread-safe, so no lock or start-up order is
 * needed.
 */
#include "game/platform_sdk/ZenpaADListener.h"

namespace Zenpa {
IADResultHandler& ZenpaADListener::BannerHandler() {
    static ADResultHandler h("BannerHandler");
    return h;
}
IADResultHandler& ZenpaADListener::VideoHandler() {
    static ADResultHandler h("VideoHandler");
    return h;
}
IADResultHandler& ZenpaADListener::InterHandler() {
    static ADResultHandler h("InterHandler");
    return h;
}
IADResultHandler& ZenpaADListener::BigNativeHandler() {
    static ADResultHandler h("BigNativeHandler");
    return h;
}
IADResultHandler& ZenpaADListener::FloatIconHandler() {
    static ADResultHandler h("FloatIconHandler");
    return h;
}

} // namespace Zenpa

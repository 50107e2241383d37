#pragma once

#include "game/platform_sdk/ADResultHandler.h"

namespace Zenpa {

// The five ad result handlers every channel raises on; they live for the whole process.
class ZenpaADListener {
public:
    ZenpaADListener() = delete;
    static IADResultHandler& BannerHandler();
    static IADResultHandler& VideoHandler();
    static IADResultHandler& InterHandler();
    static IADResultHandler& BigNativeHandler();
    static IADResultHandler& FloatIconHandler();
};

} // namespace Zenpa

#pragma once

#include "game/platform_sdk/AdType.h"

#include <functional>

// The channel bridge the gateway binds. This default answers every advertising
// request with failure, as a channel without support does.
class SDKBridgerBase {
public:
    virtual ~SDKBridgerBase() = default;
    virtual void ShowAd(AdType adType, std::function<void()> onSuccess, std::function<void()> onFailed);
    virtual void BindUIEvent() {}
};

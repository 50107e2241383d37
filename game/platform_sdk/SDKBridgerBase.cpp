#include "game/platform_sdk/SDKBridgerBase.h"

#include "engine/core/Log.h"

void SDKBridgerBase::ShowAd(AdType adType, std::function<void()>, std::function<void()> onFailed) {
    engine::Log::info("[SDKBridgerBase] ShowAd " + std::to_string(static_cast<int>(adType)) + ": no support");
    if (onFailed) {
        onFailed();
    }
}

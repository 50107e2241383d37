#pragma once

#include "game/platform_sdk/IOnGiftResult.h"
#include "game/platform_sdk/SdkObject.h"

namespace Zenpa {

// The default gift receiver: writes the outcome to the log and nothing else.
class ZenpaSdkGiftResult : public IOnGiftResult, public SdkObject {
public:
    void OnGiftResult(bool success, int count, const std::string& productName) override;
};

} // namespace Zenpa

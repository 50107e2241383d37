#pragma once

#include "game/platform_sdk/PayResultListener.h"
#include "game/platform_sdk/SdkObject.h"

namespace Zenpa {

// The default pay receiver: writes the outcome to the log and nothing else.
class ZenpaSdkPayResult : public PayResultListener, public SdkObject {
public:
    using PayResultListener::OnPayResult;
    void OnPayResult(const PayResult& payResult) override;
};

} // namespace Zenpa

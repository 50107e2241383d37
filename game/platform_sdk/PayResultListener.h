#pragma once

#include "game/platform_sdk/IOnPayResult.h"
#include "game/platform_sdk/SdkRecords.h"

namespace Zenpa {

// A pay receiver that takes the whole result record, token included; the loose-argument
// form is the old interface and only says so.
class PayResultListener : public IOnPayResult {
public:
    void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                     const std::string& failedCode, const std::string& failedMsg) override;
    virtual void OnPayResult(const PayResult& payResult) = 0;
};

} // namespace Zenpa

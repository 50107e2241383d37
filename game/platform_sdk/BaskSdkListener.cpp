/*
 * Delivers a channel's purchase and gift outcomes to the receivers it was built with, dropping a
 * result when its receiver is null. A pay result is delivered in one of two forms, chosen by the
 * receiver's runtime type.
 */
#include "game/platform_sdk/BaskSdkListener.h"

#include "game/platform_sdk/PayResultListener.h"

namespace Zenpa {

void BaskSdkListener::InvokeOnPayResult(bool success, const std::string& product, const std::string& order,
                                        const std::string& token, const std::string& failedCode,
                                        const std::string& failedMsg) const {
    if (!_payResult) {
        return;
    }
    // Tried first because the loose-argument overload of such a listener only logs.
    if (auto* listener = dynamic_cast<PayResultListener*>(_payResult.get())) {
        listener->OnPayResult(PayResult{success, product, order, token, failedCode, failedMsg});
        return;
    }
    // This form has no place for the token, so it is dropped here.
    _payResult->OnPayResult(success, product, order, failedCode, failedMsg);
}

void BaskSdkListener::InvokeOnGiftResult(bool success, int count, const std::string& productName) const {
    if (_giftResult) {
        _giftResult->OnGiftResult(success, count, productName);
    }
}

} // namespace Zenpa

/*
 * Keeps one pay receiver and one gift receiver, set at construction and shared with other owners;
 * either may be null.
 */
#pragma once

#include "game/platform_sdk/IOnGiftResult.h"
#include "game/platform_sdk/IOnPayResult.h"

#include <memory>
#include <string>

namespace Zenpa {

// Hands a channel's pay and gift results to the receivers the facade made.
class BaskSdkListener {
public:
    BaskSdkListener(std::shared_ptr<IOnPayResult> payResult, std::shared_ptr<IOnGiftResult> giftResult)
        : _payResult(std::move(payResult)), _giftResult(std::move(giftResult)) {}

    void InvokeOnPayResult(bool success, const std::string& product, const std::string& order,
                           const std::string& token, const std::string& failedCode,
                           const std::string& failedMsg) const;
    void InvokeOnGiftResult(bool success, int count, const std::string& productName) const;

    // A borrowed pointer, null when no receiver was given; use it only while a shared owner keeps
    // the receiver alive.
    IOnPayResult* PayReceiver() const { return _payResult.get(); }
    IOnGiftResult* GiftReceiver() const { return _giftResult.get(); }

private:
    // Being const, neither pointer can be replaced later, and the class cannot be assigned.
    const std::shared_ptr<IOnPayResult> _payResult;
    const std::shared_ptr<IOnGiftResult> _giftResult;
};

} // namespace Zenpa

/*
 * Interface for receiving a purchase outcome as loose arguments, with no parameter for a token.
 */
#pragma once

#include <string>

namespace Zenpa {

class IOnPayResult {
public:
    virtual ~IOnPayResult() = default;
    virtual void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                             const std::string& failedCode, const std::string& failedMsg) = 0;
};

} // namespace Zenpa

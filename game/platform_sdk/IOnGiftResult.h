/*
 * Interface for receiving a gift's outcome with its count and product name.
 */
#pragma once

#include <string>

namespace Zenpa {

class IOnGiftResult {
public:
    virtual ~IOnGiftResult() = default;
    virtual void OnGiftResult(bool success, int count, const std::string& productName) = 0;
};

} // namespace Zenpa

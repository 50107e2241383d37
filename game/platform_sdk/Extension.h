#pragma once

#include "game/platform_sdk/SdkValue.h"

#include <cstdint>
#include <string>

namespace Zenpa {

// Conversions of boxed values as the SDK reads Java answers: a value of exactly the asked
// kind is taken as it is, anything else goes through its text form. A value that does not
// convert throws std::invalid_argument; the callers reading outside text catch it.
class Extension {
public:
    static std::string ToZJson(const SdkValue& value);
    static std::int64_t ToZLong(const SdkValue& value);
    static std::int32_t ToZInt(const SdkValue& value);
    static float ToZFloat(const SdkValue& value);
    static double ToZDouble(const SdkValue& value);
    // Only a boolean converts; the texts "true" and "false" do not.
    static bool ToZBool(const SdkValue& value);
};

} // namespace Zenpa

/*
 * Converts between the SDK's variant values and JSON trees. Lists and dictionaries convert item by
 * item through the single-value overload, and ToSdkValue goes the other way for scalars.
 */
#include "game/platform_sdk/ZJson.h"

#include <limits>
#include <type_traits>

namespace Zenpa {

ZJson::Json ZJson::ToJsonValue(const SdkValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                // A value that was never set becomes JSON null, and its key stays in the output.
                return nullptr;
            } else if constexpr (std::is_same_v<T, float>) {
                // Through double, which holds every float exactly and reads back the same.
                return static_cast<double>(v);
            } else {
                return v;
            }
        },
        value.storage());
}

ZJson::Json ZJson::ToJsonValue(const KVItems& items) {
    Json out = Json::object();
    for (const auto& [key, value] : items) {
        // Assigning by key means a repeated key keeps its first position and takes the last value.
        out[key] = ToJsonValue(value);
    }
    return out;
}

ZJson::Json ZJson::ToJsonValue(const std::vector<SdkValue>& list) {
    Json out = Json::array();
    for (const auto& value : list) {
        out.push_back(ToJsonValue(value));
    }
    return out;
}

SdkValue ZJson::ToSdkValue(const Json& scalar) {
    if (scalar.is_boolean()) {
        return scalar.get<bool>();
    }
    // Must come before the is_number_integer test, which is true for unsigned numbers too. A
    // parsed 5 is unsigned and comes back as signed 5, while 9223372036854775808 stays unsigned.
    if (scalar.is_number_unsigned()) {
        // Integral numbers are 64-bit signed where they fit, as the readers expect.
        const auto u = scalar.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(u);
        }
        return u;
    }
    if (scalar.is_number_integer()) {
        return scalar.get<std::int64_t>();
    }
    if (scalar.is_number_float()) {
        return scalar.get<double>();
    }
    if (scalar.is_string()) {
        return scalar.get<std::string>();
    }
    // Null, objects and arrays end here.
    return nullptr;
}

} // namespace Zenpa

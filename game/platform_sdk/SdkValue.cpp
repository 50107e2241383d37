/*
 * Turns a boxed value into text by visiting whichever kind it holds.
 */
#include "game/platform_sdk/SdkValue.h"

#include <charconv>
#include <type_traits>

namespace Zenpa {
namespace {

template <class T> std::string shortest(T v) {
    char buf[64];
    // Keeping T matters: 0.1f gives "0.1", whereas widened to double it would print
    // 0.10000000149011612.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

} // namespace

std::string SdkValue::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                // Bool needs its own branch after this one, because std::to_chars rejects bool.
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                return shortest(v);
            }
        },
        value_);
}

} // namespace Zenpa

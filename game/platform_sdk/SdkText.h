#pragma once

#include "game/core/EnumNames.h"
#include "game/platform_sdk/SdkValue.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zenpa {

// The SDK's debug lines: "{n}" is replaced by the n-th value in its ordinary text form
// (an enumeration by its member name, a number in its shortest decimal form).
class SdkText {
public:
    static std::string Format(std::string_view format, std::initializer_list<std::string> values);

    template <class T> static std::string Of(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return std::string(EnumText::name(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else {
            return SdkValue(value).ToString();
        }
    }
};

} // namespace Zenpa

#pragma once

#include <array>
#include <optional>
#include <string_view>

// Looks an enumeration value up in a table of its member names, in value order.
template <class Enum, std::size_t N>
std::optional<Enum> byName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

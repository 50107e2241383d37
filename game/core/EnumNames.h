#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

// Member names of the game's enumerations, which the profile file and its text forms
// store instead of numbers. Each enumeration that is written by name specialises
// EnumNames with a `members` array of (name, value) pairs.
template <class E> struct EnumNames;

template <class E> struct EnumMember {
    std::string_view name;
    E value;
};

class EnumText {
public:
    // The member name of a value; empty when the value is no member.
    template <class E> static std::string_view name(E value) {
        for (const auto& m : EnumNames<E>::members) {
            if (m.value == value) {
                return m.name;
            }
        }
        return {};
    }

    template <class E> static bool isMember(E value) { return !name(value).empty(); }

    // Exact, case-sensitive match of a member name.
    template <class E> static std::optional<E> parse(std::string_view text) {
        for (const auto& m : EnumNames<E>::members) {
            if (m.name == text) {
                return m.value;
            }
        }
        return std::nullopt;
    }

    // Match without regard to ASCII letter case.
    template <class E> static std::optional<E> parseIgnoreCase(std::string_view text) {
        for (const auto& m : EnumNames<E>::members) {
            if (equalsIgnoreCase(m.name, text)) {
                return m.value;
            }
        }
        return std::nullopt;
    }

    static bool equalsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (lower(a[i]) != lower(b[i])) {
                return false;
            }
        }
        return true;
    }

private:
    static char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
};

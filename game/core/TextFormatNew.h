#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The game's number and text patterns in one place, so every screen prints a value the
// same way: "{0:D2}", "{0:000}", "{0:#,###0}", "{0}M", "Lv.{0}", "lv.{0}", "LV. " and the
// "{0}"-style arguments of the localised texts.
class TextFormatNew {
public:
    // "{0:D2}": at least two digits, a leading '-' for negatives.
    static std::string D2(std::int64_t value);
    // "{0:000}": at least three digits.
    static std::string D3(std::int64_t value);
    // "{0:#,###0}": digits grouped by three with ','.
    static std::string Grouped(std::int64_t value);
    // "{0}M": distances and scores of the challenge ladder.
    static std::string Meters(std::int64_t value) { return std::to_string(value) + "M"; }
    static std::string LvUpper(std::int64_t level) { return "Lv." + std::to_string(level); }
    static std::string LvLower(std::int64_t level) { return "lv." + std::to_string(level); }
    static std::string LvSpaced(std::int64_t level) { return "LV. " + std::to_string(level); }
    // "{0:D2}:{1:D2}:{2:D2}" and "{0:D2}:{1:D2}".
    static std::string Clock3(std::int64_t hours, std::int64_t minutes, std::int64_t seconds);
    static std::string Clock2(std::int64_t minutes, std::int64_t seconds);
    // A count-down digit: the seconds left rounded up, as a whole number.
    static std::string CountDownDigit(float secondsLeft);
    // "{0}/{1}": progress against an aim, experience against the next level's need.
    static std::string Fraction(std::int64_t value, std::int64_t of) {
        return std::to_string(value) + "/" + std::to_string(of);
    }
    // Replaces every "{0}" of the pattern with the argument (plain "{0}" only).
    static std::string Arg0(std::string_view pattern, std::string_view arg);
    // The same for "{index}", so a pattern with several arguments is filled one at a time.
    static std::string Arg(std::string_view pattern, int index, std::string_view arg);
};

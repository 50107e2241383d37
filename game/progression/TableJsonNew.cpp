/*
 * Turns JSON members into typed values. The keyed readers fetch through at() and convert, and
 * whatever cannot be converted ends in fail(), whose exception names the key.
 */
#include "game/progression/TableJsonNew.h"

#include "game/core/SatIntNew.h"
#include "game/core/TextParse.h"

#include <stdexcept>

namespace {
[[noreturn]] void fail(const char* key, const char* what) {
    throw std::runtime_error(std::string("\"") + key + "\" " + what);
}
} // namespace

// The result refers into the given object, which must outlive it.
const TableJsonNew::Json& TableJsonNew::at(const Json& object, const char* key) {
    if (!object.is_object()) {
        fail(key, "is asked of a value that is no object");
    }
    auto it = object.find(key);
    if (it == object.end()) {
        fail(key, "is missing");
    }
    return *it;
}

// Gives no value for booleans, null, arrays and objects; wholeNumber turns that into an exception.
std::optional<int> TableJsonNew::toInt(const Json& v) {
    // Tested first because the library counts unsigned values as integers too:
    // 18446744073709551615 read as a signed 64-bit number would come out as -1 instead of being
    // pinned to the maximum.
    if (v.is_number_unsigned()) {
        return v.get<std::uint64_t>() > SatIntNew::kMax ? static_cast<int>(SatIntNew::kMax)
                                                        : static_cast<int>(v.get<std::uint64_t>());
    }
    if (v.is_number_integer()) {
        return SatIntNew::narrow(v.get<std::int64_t>());
    }
    if (v.is_number_float()) {
        return SatIntNew::fromDouble(v.get<double>());
    }
    if (v.is_string()) {
        return TextParse::parseInt(v.get<std::string>());
    }
    return std::nullopt;
}

int TableJsonNew::wholeNumber(const Json& object, const char* key) {
    if (auto n = toInt(at(object, key))) {
        return *n;
    }
    fail(key, "is not a whole number");
}

float TableJsonNew::number(const Json& object, const char* key) {
    const Json& v = at(object, key);
    // Unlike wholeNumber, this takes no numeric text: "1.5" in quotes throws.
    if (v.is_number()) {
        return v.get<float>();
    }
    fail(key, "is not a number");
}

bool TableJsonNew::flag(const Json& object, const char* key) {
    const Json& v = at(object, key);
    if (v.is_boolean()) {
        return v.get<bool>();
    }
    if (v.is_number()) {
        // Any number but zero is true, so 0.5 counts as set. Text must match exactly: "True" or
        // "1" in quotes throws.
        return v.get<double>() != 0.0;
    }
    if (v.is_string() && (v.get<std::string>() == "true" || v.get<std::string>() == "false")) {
        return v.get<std::string>() == "true";
    }
    fail(key, "is not a flag");
}

std::string TableJsonNew::text(const Json& object, const char* key) {
    const Json& v = at(object, key);
    if (!v.is_string()) {
        fail(key, "is not a text");
    }
    return v.get<std::string>();
}

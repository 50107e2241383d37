/*
 * Turns boxed values into plain C++ types. A number already held in the asked type is returned
 * directly; otherwise its text form goes through one shared parser, which throws when the text
 * does not fit. Booleans never take the text route.
 */
#include "game/platform_sdk/Extension.h"

#include "game/platform_sdk/ZJson.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Zenpa {
namespace {

// The whole text must be one number within T's range: for a long, "42" gives 42, while "42x",
// "4.5" and " 42" throw. The kind argument only words the error.
template <class T> T parseWhole(const SdkValue& value, const char* kind) {
    if (value.isNull()) {
        throw std::invalid_argument(std::string("null is not ") + kind);
    }
    const std::string text = value.ToString();
    T out{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // A leading '+' is no part of a decimal number's text form here.
    auto [end, ec] = std::from_chars(first, last, out);
    // from_chars reports success even when it stops early, so comparing end with last is what
    // rejects trailing characters; an out-of-range number shows up in ec.
    if (text.empty() || ec != std::errc() || end != last) {
        throw std::invalid_argument("\"" + text + "\" is not " + kind);
    }
    return out;
}

} // namespace

std::string Extension::ToZJson(const SdkValue& value) {
    return ZJson::ToJson(value);
}

std::int64_t Extension::ToZLong(const SdkValue& value) {
    return value.is<std::int64_t>() ? value.as<std::int64_t>() : parseWhole<std::int64_t>(value, "a long");
}

std::int32_t Extension::ToZInt(const SdkValue& value) {
    return value.is<std::int32_t>() ? value.as<std::int32_t>() : parseWhole<std::int32_t>(value, "an int");
}

float Extension::ToZFloat(const SdkValue& value) {
    return value.is<float>() ? value.as<float>() : parseWhole<float>(value, "a float");
}

double Extension::ToZDouble(const SdkValue& value) {
    return value.is<double>() ? value.as<double>() : parseWhole<double>(value, "a double");
}

bool Extension::ToZBool(const SdkValue& value) {
    if (!value.isBool()) {
        throw std::invalid_argument("\"" + value.ToString() + "\" is not a bool");
    }
    return value.as<bool>();
}

} // namespace Zenpa

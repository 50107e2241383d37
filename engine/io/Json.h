#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Helpers over nlohmann::ordered_json, which keeps keys in the order they were written
// so that saved files read the way they were authored.
class Json {
public:
    using Value = nlohmann::ordered_json;

    // Throws JsonError "<source>: line L, column C: <what went wrong>".
    static Value parse(std::string_view text, std::string_view source);
    // The same, but logs the error and gives nothing.
    static std::optional<Value> tryParse(std::string_view text, std::string_view source);

    // Typed reads of one member of an object. The default comes back when `object` is no
    // object, the key is missing or null, or the value is of another kind or out of range
    // (an int member holding 1.5 or 1e12 gives the default, never a wrapped number).
    static int getInt(const Value& object, std::string_view key, int fallback = 0);
    static std::int64_t getInt64(const Value& object, std::string_view key, std::int64_t fallback = 0);
    static float getFloat(const Value& object, std::string_view key, float fallback = 0.0f);
    static double getDouble(const Value& object, std::string_view key, double fallback = 0.0);
    static bool getBool(const Value& object, std::string_view key, bool fallback = false);
    static std::string getString(const Value& object, std::string_view key, std::string fallback = {});
    // The member itself, or null when the object does not have it.
    static const Value* find(const Value& object, std::string_view key);

    // A number as an integer when it is a whole number inside the range of T.
    static std::optional<std::int64_t> asInt64(const Value& value);
    static std::optional<std::int32_t> asInt32(const Value& value);

    // Compact when indent < 0, as nlohmann does; invalid UTF-8 is replaced, never thrown.
    static std::string dump(const Value& value, int indent = -1);
};

} // namespace engine

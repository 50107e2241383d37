#include "engine/io/Json.h"

#include "engine/core/Log.h"
#include "engine/io/JsonError.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// nlohmann reports a byte offset; people look for lines and columns.
TextPosition positionOf(std::string_view text, std::size_t byteOffset) {
    TextPosition at;
    std::size_t end = std::min(byteOffset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line.."
// and repeat the position; keep only the explanation after the last ": ".
std::string explanation(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        if (auto id = text.find("] "); id != std::string_view::npos) {
            text.remove_prefix(id + 2);
        }
    }
    auto colon = text.rfind(": ");
    return std::string(colon == std::string_view::npos ? text : text.substr(colon + 2));
}

// Deeper than any file of ours; a document nested further would take the stack of
// every recursive reader and writer with it.
constexpr std::size_t kMaxDepth = 256;

// Where the text first nests deeper than kMaxDepth, if it does. Brackets inside texts
// do not count.
std::optional<std::size_t> tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inText) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

JsonError errorAt(std::string_view text, std::string_view source, std::size_t offset, std::string_view what) {
    auto at = positionOf(text, offset);
    return JsonError(Log::format(source, ": line ", at.line, ", column ", at.column, ": ", what));
}

// The place of a number nlohmann could not hold (it names the number, not where it is).
std::size_t offsetOfNumber(std::string_view text, const char* what) {
    std::string_view message(what);
    auto open = message.find('\'');
    auto close = message.rfind('\'');
    if (open == std::string_view::npos || close <= open + 1) {
        return 0;
    }
    auto found = text.find(message.substr(open + 1, close - open - 1));
    return found == std::string_view::npos ? 0 : found;
}

} // namespace

Json::Value Json::parse(std::string_view text, std::string_view source) {
    if (auto deep = tooDeepAt(text)) {
        throw errorAt(text, source, *deep, Log::format("nested deeper than ", kMaxDepth, " levels"));
    }
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann counts the offending byte itself, one past where it stopped.
        throw errorAt(text, source, e.byte > 0 ? e.byte - 1 : 0, explanation(e.what()));
    } catch (const nlohmann::json::exception& e) {
        // A number outside the range of a double ("1e999") is no parse error to nlohmann.
        throw errorAt(text, source, offsetOfNumber(text, e.what()), explanation(e.what()));
    }
}

std::optional<Json::Value> Json::tryParse(std::string_view text, std::string_view source) {
    try {
        return parse(text, source);
    } catch (const JsonError& e) {
        Log::error(e.what());
        return std::nullopt;
    }
}

const Json::Value* Json::find(const Value& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::int64_t> Json::asInt64(const Value& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 2^63 is exactly representable; anything at or above it does not fit.
        constexpr double kLimit = 9223372036854775808.0;
        if (!std::isfinite(d) || d != std::trunc(d) || d < -kLimit || d >= kLimit) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<std::int32_t> Json::asInt32(const Value& value) {
    auto wide = asInt64(value);
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() ||
        *wide > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*wide);
}

int Json::getInt(const Value& object, std::string_view key, int fallback) {
    const Value* v = find(object, key);
    auto n = v ? asInt32(*v) : std::nullopt;
    return n ? *n : fallback;
}

std::int64_t Json::getInt64(const Value& object, std::string_view key, std::int64_t fallback) {
    const Value* v = find(object, key);
    auto n = v ? asInt64(*v) : std::nullopt;
    return n ? *n : fallback;
}

double Json::getDouble(const Value& object, std::string_view key, double fallback) {
    const Value* v = find(object, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

float Json::getFloat(const Value& object, std::string_view key, float fallback) {
    return static_cast<float>(getDouble(object, key, fallback));
}

bool Json::getBool(const Value& object, std::string_view key, bool fallback) {
    const Value* v = find(object, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string Json::getString(const Value& object, std::string_view key, std::string fallback) {
    const Value* v = find(object, key);
    return v && v->is_string() ? v->get<std::string>() : std::move(fallback);
}

std::string Json::dump(const Value& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine

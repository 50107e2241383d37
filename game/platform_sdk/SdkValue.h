#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Zenpa {

// One boxed value of an analytics property or a JSON answer: nothing, a boolean, a
// number of a definite kind, or a text. The kind is kept because the channels write
// each kind differently (a 32-bit float is not a 64-bit one on the wire).
class SdkValue {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint64_t, float,
                                 double, std::string>;

    SdkValue() = default;
    SdkValue(std::nullptr_t) {}
    // Each kind has its own constructor so a text literal never turns into a bool.
    SdkValue(bool v) : value_(v) {}
    SdkValue(std::int32_t v) : value_(v) {}
    SdkValue(std::int64_t v) : value_(v) {}
    SdkValue(std::uint64_t v) : value_(v) {}
    SdkValue(float v) : value_(v) {}
    SdkValue(double v) : value_(v) {}
    SdkValue(const char* v) : value_(v ? Storage(std::string(v)) : Storage()) {}
    SdkValue(std::string v) : value_(std::move(v)) {}
    SdkValue(std::string_view v) : value_(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    template <class T> bool is() const { return std::holds_alternative<T>(value_); }
    template <class T> const T& as() const { return std::get<T>(value_); }
    const Storage& storage() const { return value_; }

    // The ordinary text form: "True"/"False" for booleans, the shortest decimal form that
    // reads back to the same number, the text itself, and "" for nothing.
    std::string ToString() const;

    friend bool operator==(const SdkValue& a, const SdkValue& b) { return a.value_ == b.value_; }

private:
    Storage value_;
};

} // namespace Zenpa

#pragma once

#include "engine/core/Event.h"

// A value that tells its listeners when it changes.
template <class T> class VariableNew {
public:
    VariableNew() = default;
    explicit VariableNew(T initial) : value_(std::move(initial)) {}

    const T& Value() const { return value_; }
    // Stores the value in every case; listeners hear of it only when it differs.
    void SetValue(T v) {
        bool changed = v < value_ || value_ < v;
        value_ = std::move(v);
        if (changed) {
            OnChange.raise(value_);
        }
    }
    VariableNew& operator=(T v) {
        SetValue(std::move(v));
        return *this;
    }
    operator const T&() const { return value_; }

    void NotifyOnChange() { OnChange.raise(value_); }
    void FireOnChange() { OnChange.raise(value_); }

    engine::Event<T> OnChange;

private:
    T value_{};
};

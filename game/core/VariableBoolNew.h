#pragma once

#include "engine/core/Event.h"

#include <set>

// True while at least one holder holds it (e.g. everything that squeezes a collider).
class VariableBoolNew {
public:
    void Add(const void* holder);
    void Remove(const void* holder);
    void Clear();
    bool Value() const { return value_; }
    void NotifyOnChange() { OnChange.raise(value_); }
    void FireOnChange() { OnChange.raise(value_); }

    engine::Event<bool> OnChange;

private:
    void Recompute();
    std::set<const void*> objects_;
    bool value_ = false;
};

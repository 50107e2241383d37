/*
 * Keeps a set of holder pointers and raises OnChange only when it turns from empty to occupied or
 * back, so adding one holder twice counts once.
 */
#include "game/core/VariableBoolNew.h"

void VariableBoolNew::Add(const void* holder) {
    objects_.insert(holder);
    Recompute();
}

void VariableBoolNew::Remove(const void* holder) {
    objects_.erase(holder);
    Recompute();
}

void VariableBoolNew::Clear() {
    objects_.clear();
    Recompute();
}

void VariableBoolNew::Recompute() {
    bool now = !objects_.empty();
    if (now != value_) {
        // Stored before raising, so listeners that read Value() see the new state.
        value_ = now;
        OnChange.raise(value_);
    }
}

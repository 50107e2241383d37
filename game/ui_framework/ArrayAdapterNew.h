#pragma once

#include "game/core/ListAdapterNew.h"

#include <algorithm>
#include <vector>

// A list adapter over the caller's own list (not a copy): changes through it are the
// caller's changes. Indices outside the list are ignored rather than trusted.
template <class T> class ArrayAdapterNew : public ListAdapterNew {
public:
    explicit ArrayAdapterNew(std::vector<T>& list) : list_(list) {}

    int GetCount() override { return static_cast<int>(list_.size()); }
    virtual void RemoveItemAt(int index) {
        if (inRange(index)) {
            list_.erase(list_.begin() + index);
        }
    }
    virtual void RemoveItem(const T& item) {
        if (auto found = std::find(list_.begin(), list_.end(), item); found != list_.end()) {
            list_.erase(found);
        }
    }
    virtual void Insert(int index, const T& item) {
        if (index >= 0 && index <= GetCount()) {
            list_.insert(list_.begin() + index, item);
        }
    }
    virtual void AddItem(const T& item) { list_.push_back(item); }
    // The item at `index`; a default value outside the list.
    virtual T GetItem(int index) { return inRange(index) ? list_[static_cast<std::size_t>(index)] : T{}; }
    virtual void AddMany(const std::vector<T>& items) {
        const std::vector<T> copy = items; // the caller may hand in the wrapped list itself
        list_.insert(list_.end(), copy.begin(), copy.end());
    }
    virtual void Clear() { list_.clear(); }

private:
    bool inRange(int index) const { return index >= 0 && index < static_cast<int>(list_.size()); }
    std::vector<T>& list_;
};

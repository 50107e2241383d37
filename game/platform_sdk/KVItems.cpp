/*
 * Adds and finds entries by scanning the list from the front, so cost grows with its length.
 */
#include "game/platform_sdk/KVItems.h"

namespace Zenpa {

void KVItems::Add(const std::string& key, SdkValue value) {
    for (auto& e : entries_) {
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

// The pointer refers into the vector, so a later Add or Clear can invalidate it.
const SdkValue* KVItems::Find(const std::string& key) const {
    for (const auto& e : entries_) {
        if (e.first == key) {
            return &e.second;
        }
    }
    return nullptr;
}

} // namespace Zenpa

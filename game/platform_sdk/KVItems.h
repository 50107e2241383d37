#pragma once

#include "game/platform_sdk/SdkValue.h"

#include <string>
#include <utility>
#include <vector>

namespace Zenpa {

// The properties of an analytics event: text keys to values, in the order they were
// added. A repeated key replaces the earlier value where it stands.
class KVItems {
public:
    using Entry = std::pair<std::string, SdkValue>;

    KVItems() = default;
    KVItems(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) {
            Add(e.first, e.second);
        }
    }

    void Add(const std::string& key, SdkValue value);
    const SdkValue* Find(const std::string& key) const;
    bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
    std::size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const KVItems& a, const KVItems& b) { return a.entries_ == b.entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace Zenpa

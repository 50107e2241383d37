#pragma once

#include "game/platform_sdk/SdkValue.h"
#include "game/platform_sdk/ZJson.h"

#include <string>
#include <string_view>

namespace Zenpa {

// A dictionary read from or written as a JSON object, keys in insertion order. Scalars
// come back as SdkValue (integral numbers as 64-bit integers); nested objects and arrays
// stay JSON.
class ZJsonObject {
public:
    ZJsonObject() = default;
    explicit ZJsonObject(ZJson::Json json);

    // Throws when the text is not a JSON object.
    static ZJsonObject FromJson(std::string_view json);
    std::string ToJson() const { return ZJson::ToJson(json_); }

    bool Contains(const std::string& key) const { return json_.contains(key); }
    SdkValue Get(const std::string& key) const;
    const ZJson::Json& Raw(const std::string& key) const { return json_.at(key); }
    void Set(const std::string& key, const SdkValue& value) { json_[key] = ZJson::ToJsonValue(value); }
    std::size_t Count() const { return json_.size(); }

private:
    ZJson::Json json_ = ZJson::Json::object();
};

} // namespace Zenpa

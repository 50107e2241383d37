/*
 * Wraps a JSON tree that is checked once, on construction, to be an object, so the lookups can
 * rely on that.
 */
#include "game/platform_sdk/ZJsonObject.h"

#include <stdexcept>

namespace Zenpa {

ZJsonObject::ZJsonObject(ZJson::Json json) : json_(std::move(json)) {
    if (!json_.is_object()) {
        throw std::invalid_argument("ZJsonObject: not a JSON object");
    }
}

ZJsonObject ZJsonObject::FromJson(std::string_view json) {
    return ZJsonObject(ZJson::Json::parse(json));
}

SdkValue ZJsonObject::Get(const std::string& key) const {
    auto it = json_.find(key);
    if (it == json_.end()) {
        // A missing key reads the same as a stored null.
        return nullptr;
    }
    return ZJson::ToSdkValue(*it);
}

} // namespace Zenpa

#pragma once

#include "game/platform_sdk/KVItems.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Zenpa {

// The SDK's one way in and out of JSON. The writer is compact (no blanks or line breaks)
// and keeps dictionaries in insertion order; these conventions are part of what crosses
// to the Java side, so every SDK text goes through here.
class ZJson {
public:
    using Json = nlohmann::ordered_json;

    static Json ToJsonValue(const SdkValue& value);
    static Json ToJsonValue(const KVItems& items);
    static Json ToJsonValue(const std::vector<SdkValue>& list);
    static SdkValue ToSdkValue(const Json& scalar);

    static std::string ToJson(const Json& json) { return json.dump(); }
    static std::string ToJson(const SdkValue& value) { return ToJsonValue(value).dump(); }
    static std::string ToJson(const KVItems& items) { return ToJsonValue(items).dump(); }
    static std::string ToJson(const std::vector<SdkValue>& list) { return ToJsonValue(list).dump(); }
    // Records and standard containers, through their to_json.
    template <class T> static std::string ToJson(const T& value) { return Json(value).dump(); }

    // Throws (nlohmann::json::exception) when the text is not JSON of a fitting shape;
    // the callers that read text from outside catch it.
    template <class T> static T FromJson(std::string_view json) { return Json::parse(json).get<T>(); }
};

} // namespace Zenpa

/*
 * Builds a converted copy of the properties, leaving the input unchanged and keeping its keys and
 * order.
 */
#include "game/platform_sdk/KVItemsExtension.h"

namespace Zenpa {

KVItems KVItemsExtension::ToTrackDictionaryData(const KVItems& items) {
    KVItems out;
    for (const auto& [key, value] : items) {
        // Null is tested first so that it never reaches the text conversion at the end.
        if (value.isNull()) {
            out.Add(key, std::int32_t{1});
        } else if (value.is<float>() || value.is<double>() || value.is<std::int32_t>() ||
                   value.is<std::int64_t>()) {
            out.Add(key, value);
        } else if (value.isBool()) {
            out.Add(key, value.as<bool>() ? "true" : "false");
        } else {
            out.Add(key, value.ToString());
        }
    }
    return out;
}

} // namespace Zenpa

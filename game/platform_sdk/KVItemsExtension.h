#pragma once

#include "game/platform_sdk/KVItems.h"

namespace Zenpa {

// Turns analytics properties into values every analytics back end takes: numbers stay
// numbers, booleans become "true"/"false", nothing becomes 1, the rest becomes text.
class KVItemsExtension {
public:
    static KVItems ToTrackDictionaryData(const KVItems& items);
};

} // namespace Zenpa

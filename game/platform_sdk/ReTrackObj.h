#pragma once

#include "game/platform_sdk/EventLevel.h"
#include "game/platform_sdk/KVItems.h"

#include <string>

// One analytics event waiting in the gateway's queue.
struct ReTrackObj {
    bool IsMultiple = false;
    std::string EventName;
    std::string Field;
    Zenpa::SdkValue Value;
    // The gateway's own copy of the caller's properties: a caller's dictionary may be
    // gone or changed by the time the event leaves a few frames later.
    Zenpa::KVItems KvItems;
    EventLevel Level = EventLevel::Level_0;

    // Clears the fields but keeps the buffers, so a reused record rarely allocates.
    void Reset() {
        IsMultiple = false;
        EventName.clear();
        Field.clear();
        Value = nullptr;
        KvItems.Clear();
        Level = EventLevel::Level_0;
    }
};

#pragma once

#include "engine/core/Event.h"
#include "game/progression/RedPointType.h"

#include <map>

// Minimal red-dot model: one flag per source and an event when a flag changes.
class RedPointModel {
public:
    static RedPointModel& Instance() {
        static RedPointModel instance;
        return instance;
    }
    void ChangeRedPointState(RedPointType type, bool hasRedPoint) {
        auto it = states.find(type);
        if (it == states.end() || it->second != hasRedPoint) {
            states[type] = hasRedPoint;
            onChanged.raise(type, hasRedPoint);
        }
    }

    std::map<RedPointType, bool> states;
    engine::Event<RedPointType, bool> onChanged;
};

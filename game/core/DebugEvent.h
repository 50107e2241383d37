/*
 * Passes debug notices from a caller to the subscribers: TriggerDebug raises the public event with
 * a type and an argument whose real type the receiver must check.
 */
#pragma once

#include "engine/core/Event.h"

#include <any>

// A channel for the developer tools.
class DebugEvent {
public:
    enum class EventType { EasyPieceEnd = 0 };
    static DebugEvent& Instance();
    void TriggerDebug(EventType type, const std::any& argument) { DebugEventHandle.raise(type, argument); }
    engine::Event<EventType, const std::any&> DebugEventHandle;
};

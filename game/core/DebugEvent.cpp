/*
 * Keeps the one shared channel in a function-local static, built on the first call.
 */
#include "game/core/DebugEvent.h"

DebugEvent& DebugEvent::Instance() {
    static DebugEvent instance;
    return instance;
}

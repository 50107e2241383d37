/*
 * Logs the handler's name with the event's label, then raises the event.
 */
#include "game/platform_sdk/ADResultHandler.h"

#include "game/platform_sdk/ZenpaSdk.h"

namespace Zenpa {

void ADResultHandler::raise(const engine::Event<>& event, const char* what) {
    ZenpaSdk::Log(_handlerName + what);
    event.raise();
}

} // namespace Zenpa

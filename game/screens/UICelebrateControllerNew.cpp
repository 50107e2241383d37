/*
 * Holds a global reference to the first instance to wake, which Instance() returns; later
 * instances do not replace it, and onDestroy clears it only for the instance it holds.
 */
#include "game/screens/UICelebrateControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

ENGINE_REGISTER_COMPONENT(UICelebrateControllerNew);

namespace {
engine::Ref<UICelebrateControllerNew> gInstance;
} // namespace

void UICelebrateControllerNew::awake() {
    if (!gInstance) {
        gInstance = engine::Ref<UICelebrateControllerNew>(this);
    }
}

void UICelebrateControllerNew::onDestroy() {
    if (gInstance.get() == this) {
        gInstance = {};
    }
}

UICelebrateControllerNew* UICelebrateControllerNew::Instance() {
    return gInstance.get();
}

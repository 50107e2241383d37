/*
 * On start, replaces the object's local x and y scale with iPadSize when the device is an iPad,
 * keeping its z.
 */
#include "game/ui_framework/UIScaleNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/DeviceInfoNew.h"

ENGINE_REGISTER_COMPONENT(UIScaleNew);

void UIScaleNew::start() {
    if (DeviceInfoNew::Instance().formFactor == DeviceInfoNew::FormFactor::iPad) {
        const float z = transform().localScale().z;
        transform().setLocalScale({iPadSize.x, iPadSize.y, z});
    }
}

/*
 * Sets the horizontal extent of a camera's viewport. start() finds the camera on the same object
 * and applies the screen-sized clipping once; CalculateClipping can be called again with true for
 * the narrower popup frame. The result goes straight into the camera's rect as fractions of the
 * screen width, so the vertical part of the rect stays as it was.
 */
#include "game/ui_framework/UICameraScreenClippingNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/ui_framework/UIBaseScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UICameraScreenClippingNew);

void UICameraScreenClippingNew::start() {
    _cam = engine::Ref<engine::Camera>(getComponent<engine::Camera>());
    if (!_cam) {
        engine::Log::error("The UICameraScreenClippingNew script is not attached to a Camera");
        return;
    }
    CalculateClipping(false);
}

void UICameraScreenClippingNew::CalculateClipping(bool popupSized) {
    auto* controller = UIScreenControllerNew::Instance();
    if (!controller || !controller->root) {
        engine::Log::error("UICameraScreenClippingNew: the screen controller has no UI root set");
    }
    if (!_cam) {
        return;
    }
    float x = 0, width = 1;
    if (UIBaseScreenNew::IsOutOfProportion()) {
        x = popupSized ? 0.085f : 0.05f;
        width = popupSized ? 0.83f : 0.9f;
    } else {
        // The screen width is rescaled as if the height were 480, multiplying in 64 bits before
        // the integer division. At 1920x1080, q is 853, so a screen gets width 300/853, about
        // 0.352, and x about 0.324, which centres it.
        const long long screenHeight = engine::Screen::height();
        const long long q =
            screenHeight > 0 ? static_cast<long long>(engine::Screen::width()) * 480 / screenHeight : 0;
        // A screen with no width leaves the viewport whole rather than dividing by zero.
        if (q > 0) {
            width = static_cast<float>(popupSized ? POPUP_WIDTH : SCREEN_WIDTH) / static_cast<float>(q);
            x = 0.5f - width / 2;
        }
    }
    _cam->rect.x = x;
    _cam->rect.z = width;
}

#include "game/ui_framework/UIClickChangeScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UIWidget.h"
#include "game/ui_framework/UIButtonChangeScreen.h"

#include <iterator>

ENGINE_REGISTER_COMPONENT(UIClickChangeScreen);

void UIClickChangeScreen::fields(engine::FieldVisitor& v) {
    UIBasicButtonNew::fields(v);
    v("screenChangeType", screenChangeType);
    v("ScreenNameToOpen", ScreenNameToOpen);
}

void UIClickChangeScreen::start() {
    if (!getComponent<engine::UIHitRect>()) {
        ResizeBoxCollider();
    }
}

void UIClickChangeScreen::ResizeBoxCollider() {
    auto& hit = gameObject().addComponent<engine::UIHitRect>();
    auto* widget = getComponent<engine::UIWidget>();
    if (!widget) {
        engine::Log::error("UIClickChangeScreen.ResizeBoxCollider: no widget was found on " +
                           gameObject().name());
        return;
    }
    const auto w = static_cast<float>(widget->width());
    const auto h = static_cast<float>(widget->height());
    // The pivot's offset runs from 0 at the left (bottom) edge to 1 at the right (top);
    // the widget lies on the other side of its pivot, and so must its rectangle.
    const glm::vec2 pivot = widget->pivotOffset();
    hit.size = {w, h, 0};
    hit.center = {(0.5f - pivot.x) * w, (0.5f - pivot.y) * h, 0};
}

void UIClickChangeScreen::OnClickChangeScreen() {
    // The same calls as the other screen button, whose numbering has a None in between.
    using Other = UIButtonChangeScreen::ScreenChangeType;
    static constexpr Other kAs[] = {Other::PushScreen, Other::SwitchScreen, Other::QueuePopup,
                                    Other::ClosePopup, Other::PushPopup};
    const auto index = static_cast<std::size_t>(screenChangeType);
    if (index < std::size(kAs)) {
        UIButtonChangeScreen::Change(kAs[index], ScreenNameToOpen);
    }
}

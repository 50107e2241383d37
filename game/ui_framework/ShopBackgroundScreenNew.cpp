/*
 * Switches between background textures and a back light. BackIndex, shared by all instances, picks
 * the texture that Show enables; a popup can override it until it is switched off or the screen is
 * shown again. The light and the panel's static flag change together through OpenBackLight.
 */
#include "game/ui_framework/ShopBackgroundScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

ENGINE_REGISTER_COMPONENT(ShopBackgroundScreenNew);

void ShopBackgroundScreenNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("lstTexture", lstTexture);
    v("light2", light2);
}

void ShopBackgroundScreenNew::awake() {
    uIPanel = gameObject().getComponent<engine::UIPanel>();
    // Uses uIPanel, so the lookup comes first; the light starts off and the panel static.
    OpenBackLight(false);
}

void ShopBackgroundScreenNew::Show() {
    UIBaseScreenNew::Show();
    ShowBackground(static_cast<int>(BackIndex));
}

void ShopBackgroundScreenNew::Hide() {
    UIBaseScreenNew::Hide();
    OpenBackLight(false);
}

void ShopBackgroundScreenNew::ShowBackground(int index) {
    for (std::size_t i = 0; i < lstTexture.size(); ++i) {
        if (lstTexture[i]) {
            lstTexture[i]->setEnabled(static_cast<int>(i) == index);
        }
    }
}

void ShopBackgroundScreenNew::OpenBackLight(bool on) {
    if (light2) {
        light2->setActive(on);
    }
    // The light's widgets move every frame; without it nothing here does.
    if (uIPanel) {
        uIPanel->setWidgetsAreStatic(!on);
    }
}

void ShopBackgroundScreenNew::SetPopupBackground(bool on, BgType bgType) {
    ShowBackground(static_cast<int>(on ? bgType : BackIndex));
}

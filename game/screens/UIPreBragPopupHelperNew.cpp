/*
 * Asks the player whether to go on to the brag popup, with one button that swaps this popup for it
 * and one that only closes.
 */
#include "game/screens/UIPreBragPopupHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/screens/ScreenButtons.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIPreBragPopupHelperNew);

void UIPreBragPopupHelperNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("description", description);
    v("bragButton", bragButton);
    v("closeButton", closeButton);
}

void UIPreBragPopupHelperNew::Init() {
    UIBaseScreenNew::Init();
    ScreenButtons::OnClick(bragButton.get(), *this, &UIPreBragPopupHelperNew::BragClicked);
    ScreenButtons::OnClick(closeButton.get(), *this, &UIPreBragPopupHelperNew::CloseClicked);
}

void UIPreBragPopupHelperNew::BragClicked() {
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        // The next popup is queued before this one closes, so the request is already in place when
        // the close runs. Without a controller the click does nothing.
        controller->QueuePopup(kBragPopup);
        controller->ClosePopup();
    }
}

void UIPreBragPopupHelperNew::CloseClicked() {
    ScreenButtons::CloseTopPopup();
}

/*
 * Runs a two-button question from wiring to answer. Init connects the buttons and looks up the
 * animation, InitShow fills in the texts and stores the callback, and Show replays the animation.
 * Clicks and the two keys meet in answer(), which passes true or false to the stored callback and
 * then asks the screen controller to close the popup.
 */
#include "game/ui_framework/UIComfirmPopup.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "game/core/Strings.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIComfirmPopup);

void UIComfirmPopup::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("titleLabel", titleLabel);
    v("contentLabel", contentLabel);
    v("okLabel", okLabel);
    v("cancelLabel", cancelLabel);
    v("okBtn", okBtn);
    v("cancelBtn", cancelBtn);
}

void UIComfirmPopup::Init() {
    UIBaseScreenNew::Init();
    // The click handlers capture a Ref instead of a bare this, and test it before use, because the
    // listeners sit on the button objects and may still hold the handlers when the popup is gone.
    engine::Ref<UIComfirmPopup> me(this);
    if (okBtn) {
        engine::UIEventListener::get(*okBtn).clicked.subscribe([me](engine::GameObject&) {
            if (me) {
                me->OnOKBtnClick();
            }
        });
    }
    if (cancelBtn) {
        engine::UIEventListener::get(*cancelBtn).clicked.subscribe([me](engine::GameObject&) {
            if (me) {
                me->OnCancelBtnClick();
            }
        });
    }
    anim = gameObject().getComponent<engine::Animation>();
}

void UIComfirmPopup::Show() {
    UIBaseScreenNew::Show();
    if (anim) {
        anim->play();
    }
}

bool UIComfirmPopup::OnMainKey() {
    // A missing or hidden button makes its key return false without answering, so a key can't give
    // an answer that the player has no button for.
    if (!okBtn || !okBtn->activeInHierarchy()) {
        return false;
    }
    OnOKBtnClick();
    return true;
}

bool UIComfirmPopup::OnBackKey() {
    if (!cancelBtn || !cancelBtn->activeInHierarchy()) {
        return false;
    }
    OnCancelBtnClick();
    return true;
}

std::string UIComfirmPopup::WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

void UIComfirmPopup::InitShow(LanguageKey titleKey, LanguageKey contentKey, LanguageKey okKey,
                              LanguageKey cancelKey, std::function<void(bool)> callback) {
    auto set = [](const engine::Ref<engine::UILabel>& label, std::string text) {
        if (label) {
            label->setText(std::move(text));
        }
    };
    set(titleLabel, Strings::Get(titleKey));
    set(contentLabel, WithLineBreaks(Strings::Get(contentKey)));
    set(okLabel, Strings::Get(okKey));
    set(cancelLabel, Strings::Get(cancelKey));
    // The callback stays stored after an answer; the next InitShow replaces it.
    onConfirm = std::move(callback);
}

void UIComfirmPopup::answer(bool ok) {
    if (onConfirm) {
        onConfirm(ok);
    }
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ClosePopup();
    }
}

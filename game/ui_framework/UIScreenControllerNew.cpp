#include "game/ui_framework/UIScreenControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/PlayerInfoNew.h"

ENGINE_REGISTER_COMPONENT(UIScreenControllerNew);

namespace {
engine::Ref<UIScreenControllerNew> gInstance;

void saveProfile() {
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        profile->SaveIfDirty();
    }
}
} // namespace

UIScreenControllerNew* UIScreenControllerNew::Instance() {
    return gInstance.get();
}

void UIScreenControllerNew::awake() {
    gInstance = engine::Ref<UIScreenControllerNew>(this);
}

void UIScreenControllerNew::onApplicationPause(bool paused) {
    if (isGetBtnPressed) {
        return;
    }
    if (paused) {
        saveProfile();
    } else {
        _isApplicationResuming = true;
    }
}

void UIScreenControllerNew::onApplicationFocus(bool focused) {
    _gameIsFocused = focused;
    if (!isGetBtnPressed) {
        onApplicationPause(!focused);
    }
}

void UIScreenControllerNew::onApplicationQuit() {
    // Stands in for the run controller's save when it is switched off at the end.
    saveProfile();
}

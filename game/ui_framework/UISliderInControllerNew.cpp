#include "game/ui_framework/UISliderInControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui_framework/UIMessageHelperNew.h"

ENGINE_REGISTER_COMPONENT(UISliderInControllerNew);

namespace {
engine::Ref<UISliderInControllerNew> gInstance;
} // namespace

void UISliderInControllerBase::fields(engine::FieldVisitor& v) {
    v("messageHelper", messageHelper);
}

UISliderInControllerNew* UISliderInControllerNew::Instance() {
    return gInstance.get();
}

void UISliderInControllerNew::awake() {
    // The first controller keeps the place; a second one in a later scene does not take it.
    if (!gInstance) {
        gInstance = engine::Ref<UISliderInControllerNew>(this);
    }
    stopping = false;
    slideInActive = false;
}

void UISliderInControllerNew::onDestroy() {
    if (gInstance.get() == this) {
        gInstance.reset();
    }
}

void UISliderInControllerNew::QueueSlideIn(const SlideIn& slideIn) {
    if (!queueSliderIn.empty()) {
        const SlideIn& last = queueSliderIn.back();
        if (last.type == slideIn.type && last.payload == slideIn.payload) {
            return;
        }
    }
    queueSliderIn.push_back(slideIn);
    if (!stopping && !slideInActive) {
        ShowSlideIn();
    }
}

void UISliderInControllerNew::ShowSlideIn() {
    if (queueSliderIn.empty()) {
        return;
    }
    queueSliderIn.erase(queueSliderIn.begin());
    slideInActive = true;
    // No banner is built into the interface yet to carry the notice in and out, so the
    // band is free again at once.
    ReadyForNextSlide();
}

void UISliderInControllerNew::Stop(bool value) {
    stopping = value;
    if (!value) {
        slideInActive = false;
        ShowSlideIn();
    }
}

void UISliderInControllerNew::ReadyForNextSlide() {
    slideInActive = false;
    if (!stopping) {
        ShowSlideIn();
    }
}

void UISliderInControllerNew::_QueueMessage(const std::string& text) {
    queueMessage.push_back(text);
    if (!messageIsShowing) {
        ShowNextMessage();
    }
    if (!slideInActive) {
        ShowSlideIn();
    }
}

void UISliderInControllerNew::ShowNextMessage() {
    if (queueMessage.empty()) {
        return;
    }
    std::string text = std::move(queueMessage.front());
    queueMessage.pop_front();
    if (messageHelper) {
        messageHelper->ShowMessage(text, false);
        messageIsShowing = true;
    }
}

void UISliderInControllerNew::ReadyForNextMessage() {
    if (UISliderInControllerNew* controller = Instance()) {
        controller->messageIsShowing = false;
        controller->ShowNextMessage();
    }
}

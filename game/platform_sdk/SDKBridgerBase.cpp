/*
 * Joins the bridge to the screen tool's five events through listeners that check a shared token on
 * each call, so clearing the token silences them all at once.
 */
#include "game/platform_sdk/SDKBridgerBase.h"

#include "game/ui_framework/UIScreenTool.h"

namespace {

template <class... Args>
auto relay(const std::shared_ptr<SDKBridgerBase*>& token, void (SDKBridgerBase::*method)(Args...)) {
    // The lambda holds the token weakly: a strong copy kept inside the tool would outlive
    // ClearUIEvent, and the listener would go on calling a bridge that may be destroyed.
    return [weak = std::weak_ptr<SDKBridgerBase*>(token), method](Args... args) {
        if (auto bridge = weak.lock()) {
            ((*bridge)->*method)(args...);
        }
    };
}

} // namespace

SDKBridgerBase::~SDKBridgerBase() = default;

void SDKBridgerBase::BindUIEvent() {
    ClearUIEvent();
    uiToken_ = std::make_shared<SDKBridgerBase*>(this);
    auto& tool = UIScreenExtend::UIScreenTool::Instance();
    tool.ScreenShowEvent.subscribe(relay(uiToken_, &SDKBridgerBase::OnScreenShow));
    tool.ScreenHideEvent.subscribe(relay(uiToken_, &SDKBridgerBase::OnScreenHide));
    tool.ScreenGainFocusEvent.subscribe(relay(uiToken_, &SDKBridgerBase::OnScreenGainFocus));
    tool.ScreenLooseFocusEvent.subscribe(relay(uiToken_, &SDKBridgerBase::OnScreenLooseFocus));
    tool.CustomLifeEvent.subscribe(relay(uiToken_, &SDKBridgerBase::OnCustomLifeEvent));
}

void SDKBridgerBase::ClearUIEvent() {
    uiToken_.reset();
}

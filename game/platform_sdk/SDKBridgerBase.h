#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/platform_sdk/AdType.h"
#include "game/ui_framework/UIScreenType.h"

#include <functional>
#include <memory>

// The game's advertising bridge: it brings the SDK up, follows the remote advertising
// switch, and turns the typed screen events into banners and interstitials.
class SDKBridgerBase {
public:
    using Action = std::function<void()>;

    virtual ~SDKBridgerBase();

    virtual engine::Routine InitSDK() = 0;
    virtual void BindAdFunc() = 0;
    virtual void ClearAdFunc() = 0;
    virtual void ShowAd(AdType adType, Action onSuccess, Action onFailed) = 0;
    virtual void HideAd(AdType adType) = 0;
    virtual void OnScreenShow(UIScreenType screen) = 0;
    virtual void OnScreenHide(UIScreenType screen) = 0;
    virtual void OnScreenGainFocus(UIScreenType screen) = 0;
    virtual void OnScreenLooseFocus(UIScreenType screen) = 0;
    virtual void OnCustomLifeEvent(UIScreenType screen, int index) = 0;
    virtual bool GetVideoFlag() = 0;
    // Joins the five screen events of the typed screen tool; joining again first leaves,
    // so a second refresh never doubles the banners.
    virtual void BindUIEvent();
    virtual void ClearUIEvent();

    bool IsInit() const { return isInit; }
    bool IsPure = false;
    bool IsTest = false;

protected:
    bool isInit = false;

private:
    // The screen tool may be dropped before the bridge (tests reset them apart), so the
    // bridge never calls into it to leave: its listeners hold this token and go quiet
    // once it is gone.
    std::shared_ptr<SDKBridgerBase*> uiToken_;
};

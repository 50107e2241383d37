#pragma once

#include "game/platform_sdk/SDKBridgerBase.h"
#include "game/platform_sdk/ZenpaSDKActionMgr.h"

#include <memory>
#include <optional>
#include <vector>

// The bridge over the SDK facade. Advertising stays unbound until the remote
// configuration has answered (or timed out): until then every flag reads false and a
// rewarded video fails at once.
class ZenpaSDKBridger : public SDKBridgerBase {
public:
    ~ZenpaSDKBridger() override;

    engine::Routine InitSDK() override;
    void BindAdFunc() override;
    void ClearAdFunc() override;
    void ShowAd(AdType adType, Action onSuccess, Action onFailed) override;
    void HideAd(AdType adType) override;
    void OnScreenShow(UIScreenType screen) override;
    void OnScreenHide(UIScreenType screen) override;
    void OnScreenGainFocus(UIScreenType screen) override;
    void OnScreenLooseFocus(UIScreenType screen) override;
    void OnCustomLifeEvent(UIScreenType screen, int index) override;
    bool GetVideoFlag() override;
    // The advertising switch of the remote configuration for this version.
    void OnRemoteDataRefresh();

    UIScreenType CacheSceneType() const { return cacheSceneType; }
    // Empty until the login succeeded.
    const std::optional<std::vector<UIScreenType>>& BannerScreens() const { return lstShowBanner; }
    const ZenpaSDKActionMgr* ActionTable() const { return zenpaAction.get(); }

private:
    void OnInitSuccess();
    void OnInitFail();
    bool CarriesBanner(UIScreenType screen) const;
    void RememberScreen(UIScreenType screen);
    void HideBannerOf(UIScreenType screen);

    std::unique_ptr<ZenpaSDKActionMgr> zenpaAction;
    UIScreenType cacheSceneType = UIScreenType::None;
    std::optional<std::vector<UIScreenType>> lstShowBanner;
    // The remote configuration may be dropped and made again (tests): its listener holds
    // this token instead of the bridge.
    std::shared_ptr<ZenpaSDKBridger*> refreshToken_;
};

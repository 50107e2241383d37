/*
 * Connects the game's screens to the advertising SDK. InitSDK starts the SDK and waits for its
 * answer; success logs in and subscribes to the remote configuration, whose refresh fills or
 * empties the action table. Screen events record the current screen, whose name becomes the ad
 * scene, and show or hide the banner on the screens listed after login.
 */
#include "game/platform_sdk/ZenpaSDKBridger.h"

#include "engine/core/Log.h"
#include "game/core/RemoteManager.h"
#include "game/platform_sdk/ZenpaSdk.h"
#include "game/ui_framework/UIScreenTool.h"

#include <algorithm>

ZenpaSDKBridger::~ZenpaSDKBridger() = default;

engine::Routine ZenpaSDKBridger::InitSDK() {
    // Made before the SDK starts, so a refresh that follows has a table to bind.
    zenpaAction = std::make_unique<ZenpaSDKActionMgr>();
    Zenpa::ZenpaSdk::Instance().InitSdk([this] { OnInitSuccess(); }, [this] { OnInitFail(); });
    // Both outcomes set isInit; a path that left it false would keep this routine waiting for
    // good.
    while (!isInit) {
        co_await engine::nextFrame();
    }
}

void ZenpaSDKBridger::OnInitSuccess() {
    Zenpa::ZenpaSdk::Instance().Login(
        [this] {
            // Until this runs the list is empty and CarriesBanner is false for each screen.
            lstShowBanner = std::vector<UIScreenType>{
                UIScreenType::PlayerLevelPopup, UIScreenType::SettingsPopup, UIScreenType::DailyRewardsPopup,
                UIScreenType::GameoverUI, UIScreenType::SaveMePopup};
        },
        [] { engine::Log::error("登录失败"); });
    // Start-up does not wait for the login answer.
    isInit = true;
    refreshToken_ = std::make_shared<ZenpaSDKBridger*>(this);
    Remote::RemoteManager::Instance().OnRemoteDataRefresh.subscribe(
        [weak = std::weak_ptr<ZenpaSDKBridger*>(refreshToken_)] {
            // The token dies with the bridge, so lock() then gives null and a late refresh does
            // nothing.
            if (auto bridge = weak.lock()) {
                (*bridge)->OnRemoteDataRefresh();
            }
        });
}

// Does not subscribe to the remote configuration, so no later refresh turns advertising on.
void ZenpaSDKBridger::OnInitFail() {
    engine::Log::error("初始化失败");
    isInit = true;
    IsPure = true;
}

void ZenpaSDKBridger::OnRemoteDataRefresh() {
    auto& remote = Remote::RemoteManager::Instance();
    // The remote switch counts only when it is meant for this version. With state false the table
    // is emptied; for another version the same state is ignored and ads are bound.
    if (remote.IsCurVersionRemote()) {
        const bool on = remote.versionInfo.state;
        engine::Log::info(std::string("检测到当前版本广告云控, 广告开启状态：") + (on ? "True" : "False"));
        IsPure = !on;
    } else {
        engine::Log::info("非当前版本广告云控");
        IsPure = false;
    }
    if (IsPure) {
        ClearAdFunc();
        ClearUIEvent();
    } else {
        BindAdFunc();
        BindUIEvent();
    }
}

void ZenpaSDKBridger::BindAdFunc() {
    if (zenpaAction) {
        zenpaAction->BindAdFunc();
    }
}

void ZenpaSDKBridger::ClearAdFunc() {
    if (zenpaAction) {
        zenpaAction->ClearAdFunc();
    }
}

void ZenpaSDKBridger::ShowAd(AdType adType, Action onSuccess, Action onFailed) {
    const std::string scene = UIScreenExtend::UIScreenTool::NameOf(cacheSceneType);
    switch (adType) {
    case AdType::Banner:
        if (zenpaAction) {
            zenpaAction->ShowBanner(Zenpa::BannerType::Bottom);
        }
        break;
    case AdType::Inter:
        if (zenpaAction) {
            // For an interstitial onSuccess serves as the close callback, and onFailed is not
            // used.
            zenpaAction->ShowInters(scene, std::move(onSuccess));
        }
        break;
    case AdType::RewardedVideo:
        // Test mode grants the reward at once without asking the SDK.
        if (IsTest) {
            if (onSuccess) {
                onSuccess();
            }
        } else if (zenpaAction) {
            zenpaAction->ShowVideo(scene, std::move(onSuccess), std::move(onFailed));
        } else if (onFailed) {
            // Asked before start-up made the table: nothing can play.
            onFailed();
        }
        break;
    case AdType::NativeGridAd:
        break;
    }
}

void ZenpaSDKBridger::HideAd(AdType adType) {
    if (adType == AdType::Banner && zenpaAction) {
        zenpaAction->HideBanner();
    }
}

bool ZenpaSDKBridger::CarriesBanner(UIScreenType screen) const {
    return lstShowBanner &&
           std::find(lstShowBanner->begin(), lstShowBanner->end(), screen) != lstShowBanner->end();
}

// The scene is stored first because ShowAd reads it for the ad's scene name.
void ZenpaSDKBridger::RememberScreen(UIScreenType screen) {
    cacheSceneType = screen;
    if (CarriesBanner(screen)) {
        ShowAd(AdType::Banner, nullptr, nullptr);
    }
}

void ZenpaSDKBridger::HideBannerOf(UIScreenType screen) {
    if (CarriesBanner(screen) && zenpaAction) {
        zenpaAction->HideBanner();
    }
}

void ZenpaSDKBridger::OnScreenShow(UIScreenType screen) {
    RememberScreen(screen);
}

void ZenpaSDKBridger::OnScreenGainFocus(UIScreenType screen) {
    RememberScreen(screen);
}

void ZenpaSDKBridger::OnScreenHide(UIScreenType screen) {
    HideBannerOf(screen);
}

void ZenpaSDKBridger::OnScreenLooseFocus(UIScreenType screen) {
    HideBannerOf(screen);
}

// Index 0 of the game-over screen is the one event that brings up an interstitial.
void ZenpaSDKBridger::OnCustomLifeEvent(UIScreenType screen, int index) {
    if (screen == UIScreenType::GameoverUI && index == 0) {
        ShowAd(AdType::Inter, nullptr, nullptr);
    }
}

bool ZenpaSDKBridger::GetVideoFlag() {
    return zenpaAction && zenpaAction->GetVideoFlag();
}

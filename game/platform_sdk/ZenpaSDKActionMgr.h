#pragma once

#include "game/platform_sdk/SdkEnums.h"

#include <functional>
#include <string>

// The advertising operations the game uses, as a table bound to the SDK facade while
// advertising is on and emptied while it is off: an empty table shows nothing and
// reports every flag false.
class ZenpaSDKActionMgr {
public:
    using Action = std::function<void()>;
    using Flag = std::function<bool()>;
    using SceneAction = std::function<void(const std::string&)>;

    void BindAdFunc();
    void ClearAdFunc();

    void ShowPrivacy();
    void ShowBanner(Zenpa::BannerType type);
    void HideBanner();
    bool GetIntersFlag() const { return ask(GetIntersFlagHandler); }
    bool GetVideoFlag() const { return ask(GetVideoFlagHandler); }
    bool GetNativeFlag() const { return ask(GetNativeFlagHandler); }
    bool GetBigNativeFlag() const { return ask(GetBigNativeFlagHandler); }
    bool GetTemplateAdFlag() const { return ask(GetTemplateAdFlagHandler); }
    bool GetPatchAdFlag() const { return ask(GetPatchAdFlagHandler); }
    void ShowInters(const std::string& scene, Action onClose);
    // Without a video ready the failure runs at once, so the caller never waits.
    void ShowVideo(const std::string& scene, Action success, Action fail);
    void ShowNative(const std::string& scene);
    void ShowBigNative(const std::string& scene);
    void ShowTemplateAd(const std::string& scene);
    void ShowPatchAd(const std::string& scene, Zenpa::PatchAdType type, float x, float y, float width,
                     float height);
    void HideNative();
    void HideBigNative();
    void HideTemplateAd();
    void HidePatchAd();

    Action ShowPrivacyHandler;
    std::function<void(Zenpa::BannerType)> ShowBannerHandler;
    Action HideBannerHandler;
    Flag GetIntersFlagHandler;
    std::function<void(const std::string&, Action)> ShowIntersHandler;
    Flag GetVideoFlagHandler;
    std::function<void(const std::string&, Action, Action)> ShowVideoHandler;
    Flag GetNativeFlagHandler;
    SceneAction ShowNativeHandler;
    Action HideNativeHandler;
    Flag GetBigNativeFlagHandler;
    SceneAction ShowBigNativeHandler;
    Action HideBigNativeHandler;
    Flag GetTemplateAdFlagHandler;
    SceneAction ShowTemplateAdHandler;
    Action HideTemplateAdHandler;
    Flag GetPatchAdFlagHandler;
    std::function<void(const std::string&, Zenpa::PatchAdType, float, float, float, float)>
        ShowPatchAdHandler;
    Action HidePatchAdHandler;

private:
    static bool ask(const Flag& flag) { return flag && flag(); }
};

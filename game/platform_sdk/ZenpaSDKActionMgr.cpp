#include "game/platform_sdk/ZenpaSDKActionMgr.h"

#include "game/platform_sdk/ZenpaSdk.h"

namespace {

Zenpa::ZenpaSdk& sdk() {
    return Zenpa::ZenpaSdk::Instance();
}

template <class F, class... A> void call(const F& f, A&&... args) {
    if (f) {
        f(std::forward<A>(args)...);
    }
}

} // namespace

void ZenpaSDKActionMgr::BindAdFunc() {
    using Zenpa::BannerType;
    using Zenpa::PatchAdType;
    ShowPrivacyHandler = [] { sdk().ShowPrivacy(); };
    ShowBannerHandler = [](BannerType t) { sdk().ShowBanner(t); };
    HideBannerHandler = [] { sdk().HideBanner(); };
    GetIntersFlagHandler = [] { return sdk().GetIntersFlag(); };
    ShowIntersHandler = [](const std::string& scene, Action onClose) {
        sdk().ShowInters(scene, std::move(onClose));
    };
    GetVideoFlagHandler = [] { return sdk().GetVideoFlag(); };
    ShowVideoHandler = [](const std::string& scene, Action success, Action fail) {
        sdk().ShowVideo(scene, std::move(success), std::move(fail));
    };
    GetNativeFlagHandler = [] { return sdk().GetNativeFlag(); };
    ShowNativeHandler = [](const std::string& scene) { sdk().ShowNativeAd(scene); };
    HideNativeHandler = [] { sdk().HideNative(); };
    GetBigNativeFlagHandler = [] { return sdk().GetBigNativeFlag(); };
    ShowBigNativeHandler = [](const std::string& scene) { sdk().ShowBigNative(scene); };
    HideBigNativeHandler = [] { sdk().HideBigNative(); };
    GetTemplateAdFlagHandler = [] { return sdk().GetTemplateAdFlag(); };
    ShowTemplateAdHandler = [](const std::string& scene) { sdk().ShowTemplateAd(scene); };
    HideTemplateAdHandler = [] { sdk().HideTemplateAd(); };
    GetPatchAdFlagHandler = [] { return sdk().GetPatchAdFlag(); };
    ShowPatchAdHandler = [](const std::string& scene, PatchAdType t, float x, float y, float w, float h) {
        sdk().ShowPatchAd(scene, t, x, y, w, h);
    };
    HidePatchAdHandler = [] { sdk().HidePatchAd(); };
}

void ZenpaSDKActionMgr::ClearAdFunc() {
    *this = ZenpaSDKActionMgr{};
}

void ZenpaSDKActionMgr::ShowPrivacy() {
    call(ShowPrivacyHandler);
}

void ZenpaSDKActionMgr::ShowBanner(Zenpa::BannerType type) {
    call(ShowBannerHandler, type);
}

void ZenpaSDKActionMgr::HideBanner() {
    call(HideBannerHandler);
}

void ZenpaSDKActionMgr::ShowInters(const std::string& scene, Action onClose) {
    if (GetIntersFlag()) {
        call(ShowIntersHandler, scene, std::move(onClose));
    }
}

void ZenpaSDKActionMgr::ShowVideo(const std::string& scene, Action success, Action fail) {
    if (GetVideoFlag() && ShowVideoHandler) {
        ShowVideoHandler(scene, std::move(success), std::move(fail));
        return;
    }
    call(fail);
}

void ZenpaSDKActionMgr::ShowNative(const std::string& scene) {
    if (GetNativeFlag()) {
        call(ShowNativeHandler, scene);
    }
}

void ZenpaSDKActionMgr::ShowBigNative(const std::string& scene) {
    if (GetBigNativeFlag()) {
        call(ShowBigNativeHandler, scene);
    }
}

void ZenpaSDKActionMgr::ShowTemplateAd(const std::string& scene) {
    if (GetTemplateAdFlag()) {
        call(ShowTemplateAdHandler, scene);
    }
}

void ZenpaSDKActionMgr::ShowPatchAd(const std::string& scene, Zenpa::PatchAdType type, float x, float y,
                                    float width, float height) {
    if (GetPatchAdFlag()) {
        call(ShowPatchAdHandler, scene, type, x, y, width, height);
    }
}

void ZenpaSDKActionMgr::HideNative() {
    call(HideNativeHandler);
}

void ZenpaSDKActionMgr::HideBigNative() {
    call(HideBigNativeHandler);
}

void ZenpaSDKActionMgr::HideTemplateAd() {
    call(HideTemplateAdHandler);
}

void ZenpaSDKActionMgr::HidePatchAd() {
    call(HidePatchAdHandler);
}

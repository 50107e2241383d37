/*
 * Routes the game's advertising calls through a table of functions that can be filled or emptied
 * at run time. BindAdFunc points each slot at the SDK facade, and ClearAdFunc empties them again.
 * The show methods for full ads first ask the matching flag, which is false for an empty slot, so
 * callers need not know whether advertising is on.
 */
#include "game/platform_sdk/ZenpaSDKActionMgr.h"

#include "game/platform_sdk/SdkCall.h"
#include "game/platform_sdk/ZenpaSdk.h"

namespace {

// Looked up again at each call, so the table holds no pointer to a facade that may since have been
// replaced.
Zenpa::ZenpaSdk& sdk() {
    return Zenpa::ZenpaSdk::Instance();
}

} // namespace

// Overwrites each slot, so binding twice leaves the same table as binding once.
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

// Replaces the whole object with a fresh one, so a slot added to the class later is emptied too.
void ZenpaSDKActionMgr::ClearAdFunc() {
    *this = ZenpaSDKActionMgr{};
}

void ZenpaSDKActionMgr::ShowPrivacy() {
    Zenpa::Call(ShowPrivacyHandler);
}

void ZenpaSDKActionMgr::ShowBanner(Zenpa::BannerType type) {
    Zenpa::Call(ShowBannerHandler, type);
}

void ZenpaSDKActionMgr::HideBanner() {
    Zenpa::Call(HideBannerHandler);
}

// Without an ad ready nothing happens and onClose is not run, unlike ShowVideo, which answers
// through fail.
void ZenpaSDKActionMgr::ShowInters(const std::string& scene, Action onClose) {
    if (GetIntersFlag()) {
        Zenpa::Call(ShowIntersHandler, scene, std::move(onClose));
    }
}

void ZenpaSDKActionMgr::ShowVideo(const std::string& scene, Action success, Action fail) {
    // The slot is tested here as well as the flag, because the callbacks are moved away in this
    // branch. Reaching the last line therefore means fail is still intact.
    if (GetVideoFlag() && ShowVideoHandler) {
        ShowVideoHandler(scene, std::move(success), std::move(fail));
        return;
    }
    Zenpa::Call(fail);
}

void ZenpaSDKActionMgr::ShowNative(const std::string& scene) {
    if (GetNativeFlag()) {
        Zenpa::Call(ShowNativeHandler, scene);
    }
}

void ZenpaSDKActionMgr::ShowBigNative(const std::string& scene) {
    if (GetBigNativeFlag()) {
        Zenpa::Call(ShowBigNativeHandler, scene);
    }
}

void ZenpaSDKActionMgr::ShowTemplateAd(const std::string& scene) {
    if (GetTemplateAdFlag()) {
        Zenpa::Call(ShowTemplateAdHandler, scene);
    }
}

void ZenpaSDKActionMgr::ShowPatchAd(const std::string& scene, Zenpa::PatchAdType type, float x, float y,
                                    float width, float height) {
    // Position and size are passed on as given, with no range check.
    if (GetPatchAdFlag()) {
        Zenpa::Call(ShowPatchAdHandler, scene, type, x, y, width, height);
    }
}

// The hide methods ask no flag: an ad on screen must be removable even when no next one is ready.
void ZenpaSDKActionMgr::HideNative() {
    Zenpa::Call(HideNativeHandler);
}

void ZenpaSDKActionMgr::HideBigNative() {
    Zenpa::Call(HideBigNativeHandler);
}

void ZenpaSDKActionMgr::HideTemplateAd() {
    Zenpa::Call(HideTemplateAdHandler);
}

void ZenpaSDKActionMgr::HidePatchAd() {
    Zenpa::Call(HidePatchAdHandler);
}

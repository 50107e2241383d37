/*
 * Gives the game one facade over the SDK of the channel the app is configured for. The first call
 * of Instance creates a scene object carrying this component, and Init then builds the channel
 * class named in the binding table, or DemoSdk when that fails. Calls are handed to that channel
 * object; while there is none they do nothing, return a default or answer through a callback.
 * Cloud saves go to a local server instead on channels without archive support. The callbacks of
 * the latest video and interstitial are also kept here, so results can arrive through
 * OnRewardVideoCallBack and OnExtraCallBack.
 */
#include "game/platform_sdk/ZenpaSdk.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"
#include "game/platform_sdk/ActionHandler.h"
#include "game/platform_sdk/AppConfigAsset.h"
#include "game/platform_sdk/CommonTool.h"
#include "game/platform_sdk/DemoSdk.h"
#include "game/platform_sdk/HttpApi.h"
#include "game/platform_sdk/IOnGiftResult.h"
#include "game/platform_sdk/IOnPayResult.h"
#include "game/platform_sdk/LocalHostCloudArchiveServer.h"
#include "game/platform_sdk/SdkCall.h"
#include "game/platform_sdk/SdkClassRegistry.h"
#include "game/platform_sdk/SdkText.h"
#include "game/platform_sdk/SimpleWXClubBtn.h"
#include "game/platform_sdk/ToastGUI.h"
#include "game/platform_sdk/ZHttpClient.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <type_traits>

ENGINE_REGISTER_COMPONENT(Zenpa::ZenpaSdk);

namespace Zenpa {
namespace {

// A function-local static exists from its first use, so even a call made during static
// initialisation finds a working lock.
std::recursive_mutex& creationLock() {
    static std::recursive_mutex lock;
    return lock;
}

// Instance, HasInstance and SetInstanceNull read or write this slot under creationLock; new code
// that touches it must do the same.
engine::Ref<ZenpaSdk>& instanceRef() {
    static engine::Ref<ZenpaSdk> instance;
    return instance;
}

// Turns a failed creation into a logged null, so a missing pay or gift receiver stops neither the
// other one nor the channel SDK from being built.
template <class T> std::shared_ptr<T> receiver(const char* className, const char* typeName) {
    try {
        return SdkClassRegistry::CreateInstance<T>(className, typeName);
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
        return nullptr;
    }
}

// Works on the text of the path alone and does not touch the disk. Once the root is reached,
// further steps stay there.
std::filesystem::path levelsUp(std::filesystem::path folder, int levels) {
    folder = folder.lexically_normal();
    // A trailing separator leaves an empty last part, which would use up one level. With it
    // removed, "/a/b/c/d/e/" and 4 levels give "/a"; otherwise the result would be "/a/b".
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    for (int i = 0; i < levels; ++i) {
        folder = folder.parent_path();
    }
    return folder;
}

} // namespace

// Runs op on the channel, or without one returns a value-initialised answer: false, 0, an empty
// string or list, a null pointer. The return type is deduced, so this definition must stay above
// its uses in the file.
template <class Op> auto ZenpaSdk::Forward(Op op) {
    using Answer = std::invoke_result_t<Op, BaseSdk&>;
    if constexpr (std::is_void_v<Answer>) {
        if (_sdk) {
            op(*_sdk);
        }
    } else {
        return _sdk ? op(*_sdk) : Answer{};
    }
}

// Each row holds the class name looked up in SdkClassRegistry, whether the channel stores cloud
// archives itself, and the short code used in the version text. Channels may share a class: both
// Douyin rows build Zenpa.DouyinZSDK but report d2 and di2.
const std::vector<std::pair<AppChannel, ZenpaSdk::SDKBindingItem>>& ZenpaSdk::Bindings() {
    static const std::vector<std::pair<AppChannel, SDKBindingItem>> table{
        {AppChannel::WeChat_ZSDK, {"Zenpa.WXZSDK", true, "w3"}},
        {AppChannel::Vivo_ZSDK, {"Zenpa.VivoZSDK", true, "v3"}},
        {AppChannel::Oppo_ZSDK, {"Zenpa.OppoZSDK", true, "o3"}},
        {AppChannel::QelGoogle, {"Zenpa.QelGoogleSdk", false, "g2"}},
        {AppChannel::Tesk, {"Zenpa.TeskSdk", false, "a"}},
        {AppChannel::Android_Light, {"Zenpa.LightSdk", false, "a2"}},
        {AppChannel::Douyin_ZSDK_Android, {"Zenpa.DouyinZSDK", true, "d2"}},
        {AppChannel::Douyin_ZSDK_IOS, {"Zenpa.DouyinZSDK", true, "di2"}},
        {AppChannel::IOS_Wemb_China, {"Zenpa.IOSWembSdk", false, "iwc"}},
        {AppChannel::IOS_Wemb_Sea, {"Zenpa.IOSWembSdk", false, "iws"}},
        {AppChannel::Kuaishou_ZSDK_Android, {"Zenpa.KuaishouZSDK", true, "k"}},
        {AppChannel::Kuaishou_ZSDK, {"Zenpa.KuaishouWebZSDK", true, "k2"}},
        {AppChannel::Huawei_ZSDK, {"Zenpa.HuaweiZSDK", true, "h"}},
        {AppChannel::OpenHarmony_Light, {"Zenpa.HarmonyLightSdk", false, "h2"}},
        {AppChannel::Bilibili_ZSDK, {"Zenpa.BilibiliZSDK", true, "b"}},
    };
    return table;
}

// Returns a pointer into the static table, valid for the rest of the process, or null for a
// channel without a row. Callers must handle the null: it means the local archive server, DemoSdk,
// and "unknown" in the version code.
const ZenpaSdk::SDKBindingItem* ZenpaSdk::FindBinding(AppChannel channel) {
    for (const auto& [c, item] : Bindings()) {
        if (c == channel) {
            return &item;
        }
    }
    return nullptr;
}

// Returns the current facade or builds one, so the first call carries the whole cost of starting
// the SDK and needs a current engine.
ZenpaSdk& ZenpaSdk::Instance() {
    // Always under the lock: reading the slot outside it from a second thread would race
    // with its creation. The lock is re-entrant, so Init may ask for the facade again.
    std::lock_guard<std::recursive_mutex> guard(creationLock());
    if (ZenpaSdk* sdk = instanceRef().get()) {
        return *sdk;
    }
    auto& engine = engine::Engine::current();
    auto& object = engine.createObject("ZenpaSdk");
    auto& sdk = object.addComponent<ZenpaSdk>();
    // Stored before Init runs. The lock lets the same thread in again, so a call of Instance from
    // within Init would otherwise find an empty slot and build a second facade.
    instanceRef() = engine::Ref<ZenpaSdk>(&sdk);
    sdk.Init();
    return sdk;
}

// Asks without creating, for code that must not start the SDK by accident.
bool ZenpaSdk::HasInstance() {
    std::lock_guard<std::recursive_mutex> guard(creationLock());
    return instanceRef().get() != nullptr;
}

// Forgets the facade but does not destroy its scene object here; the next call of Instance builds
// another one.
void ZenpaSdk::SetInstanceNull() {
    std::lock_guard<std::recursive_mutex> guard(creationLock());
    instanceRef().reset();
}

void ZenpaSdk::ResetForTests() {
    SetInstanceNull();
    // TryOpenDebugMode can only switch the log on, so a reset has to switch it off.
    logMode_ = false;
}

// This event and the three after it are local statics, not members. Subscriptions therefore
// outlast SetInstanceNull, and a facade built later raises on the same events.
engine::Event<>& ZenpaSdk::OnVideoRewardSuccessEvent() {
    static engine::Event<> event;
    return event;
}

engine::Event<bool>& ZenpaSdk::OnIOSPauseGameEvent() {
    static engine::Event<bool> event;
    return event;
}

engine::Event<>& ZenpaSdk::OnCloudArchiveSyncBeginEvent() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& ZenpaSdk::OnCloudArchiveSyncEndEvent() {
    static engine::Event<> event;
    return event;
}

AppChannel ZenpaSdk::Channel() {
    return AppConfigAsset::Instance().CHANNEL;
}

// For detail that is dropped unless debug mode is on. Messages that must show in each build go to
// engine::Log directly.
void ZenpaSdk::Log(const std::string& text) {
    if (logMode_) {
        engine::Log::info("[ZENPA_LUDRA] " + text);
    }
}

// True for a channel without a row as well, so an unlisted channel still gets working
// cloud-archive calls.
bool ZenpaSdk::UseLocalHostCloudArchiveServer() {
    const SDKBindingItem* row = FindBinding(Channel());
    return !row || !row->IsSupportCloudArchive;
}

// The object is first made to survive scene changes. The debug marker is checked before the
// channel is built, so Log calls made during that step are already visible when the marker exists.
void ZenpaSdk::Init() {
    engine::Engine::current().dontDestroyOnLoad(gameObject());
    InitializeLocalHostCloudArchiveServer();
    engine::Log::info("[ZenpaSdk] Channel:" + SdkText::Of(Channel()));
    TryOpenDebugMode();
    BuildSdkInstance();
}

void ZenpaSdk::InitializeLocalHostCloudArchiveServer() {
    if (!UseLocalHostCloudArchiveServer()) {
        return;
    }
    Log(SdkText::Format("[ZenpaSdk] 渠道：{0} 不支持云存档功能改用本地云存档服务器",
                        {SdkText::Of(Channel())}));
    // Decided once, here. LocalCloudArchive reads this flag rather than the channel, so saves
    // cannot move between server and channel during the life of a facade.
    _usesLocalHostCloudArchiveServer = true;
    LocalHostCloudArchiveServer::Instance().Start(30);
}

void ZenpaSdk::TryOpenDebugMode() {
    // A marker file switches the SDK's chatty log on for field debugging. A release build
    // never takes it: four levels above the app folder lies storage other apps can write.
    if (!engine::Application::isAndroid() || AppConfigAsset::Instance().BUILD_TYPE == BuildType::Release) {
        return;
    }
    const std::filesystem::path own = engine::PersistentData::path();
    const std::string marker = "zenpasdk_debug.bin";
    // A marker in either place is enough, and its content is not read. The nearer folder is tried
    // first.
    if (engine::PersistentData::exists(own / marker) ||
        engine::PersistentData::exists(levelsUp(own, 4) / marker)) {
        engine::Log::info("发现zenpasdk_debug.bin or zenpasdk_debug.txt 开启动态调试模式");
        logMode_ = true;
    }
}

// A channel without a row and a class whose creation throws both end in DemoSdk, so the game can
// start on either path.
void ZenpaSdk::BuildSdkInstance() {
    const SDKBindingItem* row = FindBinding(Channel());
    if (!row) {
        engine::Log::error(
            SdkText::Format("未绑定SDK Class Channel:{0} 采用默认实现：DemoSdk", {SdkText::Of(Channel())}));
        _sdk = std::make_unique<DemoSdk>();
    } else {
        // Built before the channel, because OnCreate hands it over. Either receiver in it may be
        // null when its class could not be created. The branch for an unlisted channel makes no
        // listener.
        _sdkListener = std::make_shared<BaskSdkListener>(
            receiver<IOnPayResult>(PAY_RESULT_CLASS_NAME, "IOnPayResult"),
            receiver<IOnGiftResult>(GIFT_RESULT_CLASS_NAME, "IOnGiftResult"));
        const std::string line = "[ZENPA_LUDRA_TOOL] 构建sdk实例 " + row->ClassFullName;
        try {
            // When this throws, _sdk has not been assigned, and the handler below puts the
            // fallback in its place.
            _sdk = SdkClassRegistry::CreateInstance<BaseSdk>(row->ClassFullName, "BaseSdk");
            engine::Log::info(line);
        } catch (const std::exception& e) {
            // Always visible: a build that runs on the fallback shows no ads and pays nothing.
            engine::Log::error(line);
            engine::Log::error(std::string(e.what()) + "; the SDK runs on DemoSdk");
            _sdk = std::make_unique<DemoSdk>();
        }
    }
    // Shared by the paths above, so DemoSdk gets its OnCreate call too, before the facade forwards
    // anything to it.
    _sdk->OnCreate(_sdkListener);
}

// Takes the callback by value: the coroutine frame then owns it during the wait. A reference would
// dangle once WaitTo had returned.
engine::Routine ZenpaSdk::IeWaitTo(float seconds, Callback callback) {
    co_await engine::seconds(seconds);
    Call(callback);
}

// The wait belongs to this component's routines and returns at once; the callback runs later, from
// the routine.
void ZenpaSdk::WaitTo(float seconds, Callback callback) {
    startRoutine(IeWaitTo(seconds, std::move(callback)));
}

// Refuses an empty callback up front, so no routine is started that would have nothing to do.
void ZenpaSdk::StartDelayedCallback(float delay, Callback callback) {
    if (!callback) {
        Log("Callback is null. No action will be executed.");
        return;
    }
    WaitTo(delay, std::move(callback));
}

// The false branch is a void expression, so both sides of the conditional have the same type.
// Without a channel neither callback runs, and a caller that waits for one would keep waiting.
void ZenpaSdk::InitSdk(Callback success, Callback fail) {
    _sdk ? _sdk->InitSdk(std::move(success), std::move(fail)) : void();
}

void ZenpaSdk::Login(Callback success, Callback fail) {
    _sdk ? _sdk->Login(std::move(success), std::move(fail)) : void();
}

void ZenpaSdk::LoginGoogle(BaseSdk::CallbackOf<const std::string&, const std::string&> success,
                           Callback fail) {
    _sdk ? _sdk->LoginGoogle(std::move(success), std::move(fail)) : void();
}

// Keeps copies for OnRewardVideoCallBack and gives the originals to the channel, which can then
// answer by either route.
void ZenpaSdk::ShowVideo(const std::string& sceneName, Callback success, Callback fail) {
    // Stored before the channel is called, since it may answer during the call. A new video
    // replaces the callbacks of the previous one.
    _videoSuccess = success;
    _videoFail = fail;
    _sdk ? _sdk->ShowVideo(sceneName, std::move(success), std::move(fail)) : void();
}

// Entry for channels that report a video result to the facade instead of through the callbacks
// they were handed.
void ZenpaSdk::OnRewardVideoCallBack(bool success) {
    success ? InvokeVideoSuccess() : InvokeVideoFail();
}

// The caller's callback runs before the shared event, so listeners see whatever it has changed.
void ZenpaSdk::InvokeVideoSuccess() {
    Call(_videoSuccess);
    OnVideoRewardSuccessEvent().raise();
}

// Failure reaches the caller alone; no shared event is raised for it.
void ZenpaSdk::InvokeVideoFail() {
    Call(_videoFail);
}

void ZenpaSdk::ShowInters(const std::string& sceneName, Callback onClose) {
    _intersClose = onClose;
    // This call has no onShow, so one left from an earlier ShowInterstitial is dropped and cannot
    // be taken for this ad's.
    _interOnShow = nullptr;
    _sdk ? _sdk->ShowInters(sceneName, std::move(onClose)) : void();
}

// Both callbacks are stored before the channel runs, so a close reported during the call finds the
// right one.
void ZenpaSdk::ShowInterstitial(const std::string& sceneName, Callback onShow, Callback onClose) {
    _interOnShow = onShow;
    _intersClose = onClose;
    _sdk ? _sdk->ShowInterstitial(sceneName, std::move(onShow), std::move(onClose)) : void();
}

// Acts on IntersOnClose and ignores other codes. The text argument is not used.
void ZenpaSdk::OnExtraCallBack(CallBackCode code, const std::string&) {
    if (code == CallBackCode::IntersOnClose) {
        Call(_intersClose);
    }
}

// Gives the same answer as GetVideoFlag but logs a notice naming that replacement at each call, so
// code that asks every frame should use GetVideoFlag.
bool ZenpaSdk::HasVideo() {
    engine::Log::info("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag");
    return _sdk && _sdk->HasVideo();
}

// Same answer as GetIntersFlag, plus a log line at each call.
bool ZenpaSdk::HasInters() {
    engine::Log::info("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag");
    return _sdk && _sdk->HasInters();
}

// Same answer as GetBigNativeFlag, plus a log line at each call.
bool ZenpaSdk::HasBigNative() {
    engine::Log::info("[SDK调用成功] HasBigNative 已过时,请改用GetBigNativeFlag");
    return _sdk && _sdk->HasBigNative();
}

bool ZenpaSdk::GetVideoFlag() {
    return _sdk && _sdk->HasVideo();
}

bool ZenpaSdk::GetIntersFlag() {
    return _sdk && _sdk->HasInters();
}

bool ZenpaSdk::GetBigNativeFlag() {
    return _sdk && _sdk->HasBigNative();
}

bool ZenpaSdk::GetRewardIntersFlag() {
    return _sdk && _sdk->HasRewardInters();
}

// For callers without a scene name; the ad is reported under the scene "unknown".
void ZenpaSdk::ShowBigNative() {
    ShowBigNative("unknown");
}

void ZenpaSdk::ShowBigNative(const std::string& scene) {
    _sdk ? _sdk->ShowBigNative(scene) : void();
}

void ZenpaSdk::HideBigNative() {
    _sdk ? _sdk->HideBigNative() : void();
}

void ZenpaSdk::ShowBanner(BannerType type) {
    _sdk ? _sdk->ShowBanner(type) : void();
}

void ZenpaSdk::HideBanner() {
    _sdk ? _sdk->HideBanner() : void();
}

bool ZenpaSdk::GetNativeFlag() {
    return _sdk && _sdk->HasNative();
}

// Does not ask GetNativeFlag itself. ZenpaSDKActionMgr makes that check first, and a direct caller
// has to do the same if it needs one.
void ZenpaSdk::ShowNativeAd(const std::string& scene) {
    _sdk ? _sdk->ShowNativeAd(scene) : void();
}

void ZenpaSdk::HideNative() {
    _sdk ? _sdk->HideNative() : void();
}

bool ZenpaSdk::GetTemplateAdFlag() {
    return _sdk && _sdk->GetTemplateAdFlag();
}

void ZenpaSdk::ShowTemplateAd(const std::string& scene) {
    _sdk ? _sdk->ShowTemplateAd(scene) : void();
}

void ZenpaSdk::HideTemplateAd() {
    _sdk ? _sdk->HideTemplateAd() : void();
}

bool ZenpaSdk::GetPatchAdFlag() {
    return _sdk && _sdk->GetPatchAdFlag();
}

void ZenpaSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float x, float y, float width,
                           float height) {
    _sdk ? _sdk->ShowPatchAd(scene, type, x, y, width, height) : void();
}

void ZenpaSdk::HidePatchAd() {
    _sdk ? _sdk->HidePatchAd() : void();
}

void ZenpaSdk::ShowPrivacy() {
    _sdk ? _sdk->ShowPrivacy() : void();
}

// The common exit of the ordinary event methods: the single-property overload, DotEvent and
// DoEventMultiple end here. TrackSpecial has its own channel call.
void ZenpaSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    _sdk ? _sdk->Track(eventName, items, level) : void();
}

// Builds a one-entry property list. With field "level", a value of 3 is sent as level = 3 and a
// null value as level = 1.
void ZenpaSdk::Track(const std::string& eventName, const std::string& field, const SdkValue& value,
                     EventLevel level) {
    KVItems items;
    // Channels drop properties without a value; the event still counts once.
    items.Add(field, value.isNull() ? SdkValue(std::int32_t{1}) : value);
    Track(eventName, items, level);
}

// This and the next two overloads wrap a plain value in an SdkValue, so the channel receives it
// with its type, not as text.
void ZenpaSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                        EventLevel level) {
    Track(eventName, field, SdkValue(value), level);
}

void ZenpaSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level) {
    Track(eventName, field, SdkValue(value), level);
}

void ZenpaSdk::DotEvent(const std::string& eventName, const std::string& field, float value,
                        EventLevel level) {
    Track(eventName, field, SdkValue(value), level);
}

// The list alternates names and values; ObjectsToKvItems decides which pairs survive.
void ZenpaSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                        const std::vector<SdkValue>& kv) {
    Track(eventName, ObjectsToKvItems(kv), level);
}

// Without a stated level the event goes out as Level_0.
void ZenpaSdk::DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>& kv) {
    DoEventMultipleWithLevel(eventName, EventLevel::Level_0, kv);
}

void ZenpaSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    Track(eventName, items, level);
}

// Reads the list as name, value, name, value. For example {"level", 3, "", 5, "coins"} gives just
// level = 3: the empty name is dropped with its 5, and "coins" has no value after it. A null list
// gives no items.
KVItems ZenpaSdk::ObjectsToKvItems(const std::vector<SdkValue>* keyValues) {
    KVItems items;
    if (!keyValues) {
        return items;
    }
    // Comparing i + 1 with the size skips an unpaired last entry and also holds for an empty list,
    // where size() - 1 would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < keyValues->size(); i += 2) {
        const SdkValue& key = (*keyValues)[i];
        const std::string name = key.ToString();
        if (!key.isNull() && !name.empty()) {
            items.Add(name, (*keyValues)[i + 1]);
        }
    }
    return items;
}

void ZenpaSdk::TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level) {
    _sdk ? _sdk->TrackSpecial(eventName, items, level) : void();
}

void ZenpaSdk::TrackUserProperty(const KVItems& items) {
    // The one place that logs a skipped report. The single-property overload and SetUserProperty
    // with items also pass through this check.
    if (!UserPropertyIsEnable()) {
        Log("[ZenpaSdk] 用户属性开关已关闭，略过上报");
        return;
    }
    _sdk ? _sdk->TrackUserProperty(items) : void();
}

// A null value is passed on unchanged; the replacement by 1 in Track applies to events alone.
void ZenpaSdk::TrackUserProperty(const std::string& property, const SdkValue& value) {
    KVItems items;
    items.Add(property, value);
    TrackUserProperty(items);
}

void ZenpaSdk::SetUserProperty(const std::vector<SdkValue>& keyValues) {
    // Checked ahead of the call so that no list is converted for nothing while the switch is off.
    // No skip message is logged on this path.
    if (UserPropertyIsEnable()) {
        TrackUserProperty(ObjectsToKvItems(keyValues));
    }
}

void ZenpaSdk::SetUserProperty(const KVItems& items) {
    TrackUserProperty(items);
}

// Takes no callback. The IOnPayResult receiver was handed to the channel's listener in
// BuildSdkInstance.
void ZenpaSdk::Pay(int price, const std::string& productId, const std::string& productName,
                   const std::string& productDesc) {
    _sdk ? _sdk->Pay(price, productId, productName, productDesc) : void();
}

// Joins version, build time, channel code and build type. VERSION "1.2", BUILD_DATE_TIME "77",
// channel Vivo_ZSDK and a Release build give "1.2.77_v3_release". A channel without a row shows
// "unknown" in place of the code.
std::string ZenpaSdk::GetVersionCode() {
    const AppConfigAsset& config = AppConfigAsset::Instance();
    const SDKBindingItem* row = FindBinding(config.CHANNEL);
    std::string kind(EnumText::name(config.BUILD_TYPE));
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string code = config.VERSION + "." + config.BUILD_DATE_TIME + "_" +
                             (row ? row->Abbreviation : "unknown") + "_" + kind;
    Log("[SDK调用成功] GetVersionCode result：" + code);
    return code;
}

ChannelName ZenpaSdk::GetChannelName() {
    return _sdk ? _sdk->GetChannelName() : ChannelName::Unknown;
}

// Without a channel object the answer comes from CommonTool rather than defaulting to false.
bool ZenpaSdk::IsSeaApp() {
    return _sdk ? _sdk->IsSeaApp() : CommonTool::IsSeaApp();
}

// Without a channel this method, GetSdkUID and GetDeviceUniqueID return the same device
// identifier, so they cannot be told apart then.
std::string ZenpaSdk::GetSDKUserID() {
    return _sdk ? _sdk->GetSDKUserID() : engine::Application::deviceUniqueIdentifier();
}

std::string ZenpaSdk::GetSdkUID() {
    return _sdk ? _sdk->GetSdkUID() : engine::Application::deviceUniqueIdentifier();
}

std::string ZenpaSdk::GetDeviceUniqueID() {
    return _sdk ? _sdk->GetDeviceUniqueID() : engine::Application::deviceUniqueIdentifier();
}

std::string ZenpaSdk::GetNetWorkCountryIso() {
    return _sdk ? _sdk->GetNetWorkCountryIso() : std::string();
}

void ZenpaSdk::OpenReview() {
    _sdk ? _sdk->OpenReview() : void();
}

void ZenpaSdk::OpenNativeReview() {
    _sdk ? _sdk->OpenNativeReview() : void();
}

void ZenpaSdk::OpenStore(const std::string& pkm) {
    _sdk ? _sdk->OpenStore(pkm) : void();
}

NetworkType ZenpaSdk::GetNetworkType() {
    return _sdk ? _sdk->GetNetworkType() : NetworkType::UnKnown;
}

DeviceType ZenpaSdk::GetDeviceType() {
    return _sdk ? _sdk->GetDeviceType() : DeviceType::UnKnown;
}

// Without a channel nothing is being recorded, so the stop counts as done and gives true, where
// StartRecord gives false.
bool ZenpaSdk::StopRecord() {
    return _sdk ? _sdk->StopRecord() : true;
}

void ZenpaSdk::SkipSubscribePage() {
    engine::Log::info("[SDK调用成功] SkipSubscribePage");
    _sdk ? _sdk->SkipSubscribePage() : void();
}

void ZenpaSdk::RequestProductInfo(BaseSdk::RequestProductInfoResult complete) {
    if (_sdk) {
        _sdk->RequestProductInfo(std::move(complete));
        return;
    }
    // Without a channel the answer is immediate: success with nothing in the list. Callers must
    // therefore accept an empty list as a valid result.
    Call(complete, true, std::vector<ProductInfo>{});
}

void ZenpaSdk::RequestSubscribeStates(BaseSdk::RequestSubscribeStatesResult complete, bool requestNew) {
    if (_sdk) {
        _sdk->RequestSubscribeStates(std::move(complete), requestNew);
        return;
    }
    // Same rule as for products: success with no subscriptions, so the caller is not left waiting.
    Call(complete, true, std::vector<SubscribeState>{});
}

void ZenpaSdk::RestoreCompletedPayInfo(Callback success, TextCallback fail) {
    if (_sdk) {
        _sdk->RestoreCompletedPayInfo(std::move(success), std::move(fail));
        return;
    }
    // fail is moved from in the branch above alone, and that branch returns, so it is still whole
    // here.
    Call(fail, "no support");
}

DeviceInfo ZenpaSdk::GetDeviceInfo() {
    if (_sdk) {
        return _sdk->GetDeviceInfo();
    }
    DeviceInfo info;
    // The record has two spellings of this field, and both are filled so that either reads the
    // same value.
    info.GAID = info.gaid = engine::Application::deviceUniqueIdentifier();
    return info;
}

// Without a channel the engine's own screen size is used, converted from whole pixels to floats.
glm::vec2 ZenpaSdk::GetMiniGameScreenSize() {
    return _sdk ? _sdk->GetMiniGameScreenSize()
                : glm::vec2(static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height()));
}

// The fallback ToastGUI takes just text and duration, so blocksInput has no effect there. The
// returned number comes from whichever side showed the toast.
int ZenpaSdk::ShowToast(const std::string& text, bool blocksInput, float duration) {
    return _sdk ? _sdk->ShowToast(text, blocksInput, duration)
                : ToastGUI::Instance().ShowToast(text, duration);
}

// Works without a channel as well: HttpApi then makes the request with the same two callbacks.
void ZenpaSdk::GetNTP(BaseSdk::CallbackOf<std::int64_t> success, TextCallback fail) {
    _sdk ? _sdk->GetNTP(std::move(success), std::move(fail))
         : HttpApi::GetNTP(std::move(success), std::move(fail));
}

// The fallback lookup is a static function of BaseSdk, so it needs no channel object.
void ZenpaSdk::GetIp(TextCallback success, TextCallback fail) {
    _sdk ? _sdk->GetIp(std::move(success), std::move(fail))
         : BaseSdk::LookUpIp(std::move(success), std::move(fail));
}

// The conditional evaluates just the chosen side, so each callback is moved once although the
// moves are written twice. The shared client on the other side fails at once with "no http
// client".
void ZenpaSdk::HttpGet(const std::string& url, BaseSdk::CallbackOf<const HttpGetSuccessResult&> success,
                       TextCallback fail, const BaseSdk::Header& header, int timeOut) {
    _sdk ? _sdk->HttpGet(url, std::move(success), std::move(fail), header, timeOut)
         : HttpClient().Get(url, std::move(success), std::move(fail), header, timeOut);
}

void ZenpaSdk::HttpPost(const std::string& url, const std::string& data,
                        BaseSdk::CallbackOf<const HttpPostSuccessResult&> success, TextCallback fail,
                        const BaseSdk::Header& header, int timeOut) {
    _sdk ? _sdk->HttpPost(url, data, std::move(success), std::move(fail), header, timeOut)
         : HttpClient().Post(url, data, std::move(success), std::move(fail), header, timeOut);
}

// CreateInstance returns the same static client at each call, so the reference may be kept.
ZHttpClient& ZenpaSdk::HttpClient() {
    return ZHttpClient::CreateInstance();
}

// Null means that the channel is to be used. The five CloudArchive methods all ask here, so reads,
// writes and uploads of one facade go to the same place.
LocalHostCloudArchiveServer* ZenpaSdk::LocalCloudArchive() const {
    return _usesLocalHostCloudArchiveServer ? &LocalHostCloudArchiveServer::Instance() : nullptr;
}

// The local server goes first even though a channel object exists, because that channel has no
// archive of its own. With neither of them no callback runs.
void ZenpaSdk::CloudArchive_Initialize(Callback success, TextCallback fail) {
    if (LocalHostCloudArchiveServer* local = LocalCloudArchive()) {
        local->Initialize(std::move(success), std::move(fail));
    } else if (_sdk) {
        _sdk->CloudArchive_Initialize(std::move(success), std::move(fail));
    }
}

void ZenpaSdk::CloudArchive_GetKeys(BaseSdk::CallbackOf<const CloudArchiveGetKeysResult&> success,
                                    TextCallback fail) {
    if (LocalHostCloudArchiveServer* local = LocalCloudArchive()) {
        local->GetKeys(std::move(success), std::move(fail));
    } else if (_sdk) {
        _sdk->CloudArchive_GetKeys(std::move(success), std::move(fail));
    }
}

void ZenpaSdk::CloudArchive_GetData(const std::string& key,
                                    BaseSdk::CallbackOf<const CloudArchiveGetDateResult&> success,
                                    TextCallback fail) {
    if (LocalHostCloudArchiveServer* local = LocalCloudArchive()) {
        local->GetData(key, std::move(success), std::move(fail));
    } else if (_sdk) {
        _sdk->CloudArchive_GetData(key, std::move(success), std::move(fail));
    }
}

// Reports nothing back. The version number is passed on without being compared to a stored one
// here.
void ZenpaSdk::CloudArchive_SetData(const std::string& key, std::int64_t version,
                                    const std::string& content) {
    if (LocalHostCloudArchiveServer* local = LocalCloudArchive()) {
        local->SetData(key, version, content);
    } else if (_sdk) {
        _sdk->CloudArchive_SetData(key, version, content);
    }
}

void ZenpaSdk::CloudArchive_UploadSync() {
    if (LocalHostCloudArchiveServer* local = LocalCloudArchive()) {
        local->UploadSync();
    } else if (_sdk) {
        _sdk->CloudArchive_UploadSync();
    }
}

std::vector<std::string> ZenpaSdk::GetAndroidAssetsFiles(const std::string& dir) {
    // Without a channel the listing would come from the package's asset manager, which
    // only an Android build has.
    return _sdk ? _sdk->GetAndroidAssetsFiles(dir) : std::vector<std::string>{};
}

// Without a channel the listing handed to BundleFileNames is itself empty, as
// GetAndroidAssetsFiles then finds nothing.
std::vector<std::string> ZenpaSdk::GetAAAndroidBundleFiles() {
    return _sdk ? _sdk->GetAAAndroidBundleFiles()
                : BaseSdk::BundleFileNames(GetAndroidAssetsFiles("aa/Android"));
}

void ZenpaSdk::PhoneVibrate(const std::string& type) {
    _sdk ? _sdk->PhoneVibrate(type) : void();
}

bool ZenpaSdk::HasExit() {
    return _sdk && _sdk->HasExit();
}

void ZenpaSdk::Exit() {
    _sdk ? _sdk->Exit() : void();
}

// Calls complete once, with whichever comes first, the answer or the timeout. With a timeout of 3
// seconds, an answer after 1 second delivers its text and the timer later does nothing; an answer
// after 5 seconds is ignored, since complete already got an empty text at 3.
void ZenpaSdk::RequestRemoteConfig(TextCallback complete, float timeoutSeconds) {
    if (!_sdk) {
        // Answers immediately and starts no timer, as there is nobody to wait for.
        Call(complete, std::string());
        return;
    }
    // Shared by the channel's callback and the timer, so it lives until the later of the two lets
    // go of it.
    auto holder = std::make_shared<ActionHandler<std::string>>(std::move(complete));
    _sdk->RequestRemoteConfig([holder](const std::string& text) { holder->Invoke(text, true); });
    // Started even after a synchronous answer: the holder, already empty, ignores it.
    WaitTo(timeoutSeconds, [holder] { holder->Invoke(std::string(), true); });
}

std::unique_ptr<IWXClubBtn> ZenpaSdk::CreateWXClubButton(int left, int top, int width, int height,
                                                         const std::string& imageUrl) {
    // Null both when there is no channel and when the channel returns no button; the return below
    // covers the two cases alike.
    auto button =
        Forward([&](BaseSdk& s) { return s.CreateWXClubButton(left, top, width, height, imageUrl); });
    // Callers show and hide the button without asking: they always get one.
    return button ? std::move(button) : std::make_unique<SimpleWXClubBtn>();
}

void ZenpaSdk::GetWxClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                             CallbackOf<const std::vector<GameClubDataByType>&> success, TextCallback fail) {
    if (!_sdk) {
        // Answered here so that a caller waiting for either callback gets one even without a
        // channel.
        Call(fail, "no support");
        return;
    }
    _sdk->GetWxClubData(dataTypeList, std::move(success), std::move(fail));
}

// Asks for a single data type and picks its entry out of the answer. An answer without that type
// counts as a failure, even though the request itself succeeded.
void ZenpaSdk::GetWxClubValue(std::int64_t dataType, CallbackOf<std::int64_t> success, TextCallback fail) {
    // fail is copied, not moved, because it is needed twice: here for a missing entry and below
    // for a failed request.
    auto found = [dataType, success = std::move(success),
                  fail](const std::vector<GameClubDataByType>& entries) {
        // Takes the first match, so a repeated data type gives its earliest value.
        const auto entry =
            std::find_if(entries.begin(), entries.end(),
                         [dataType](const GameClubDataByType& e) { return e.dataType == dataType; });
        entry != entries.end() ? Call(success, entry->value) : Call(fail, "找不到匹配数据");
    };
    GetWxClubData({{dataType, std::string()}}, std::move(found), fail);
}

// The number here and in the next two methods is both the type requested and the one matched
// against dataType in the answer, so the two uses cannot drift apart.
void ZenpaSdk::GetWxClubJoinTime(CallbackOf<std::int64_t> success, TextCallback fail) {
    GetWxClubValue(1, std::move(success), std::move(fail));
}

void ZenpaSdk::GetWxClubPostLikes(CallbackOf<std::int64_t> success, TextCallback fail) {
    GetWxClubValue(4, std::move(success), std::move(fail));
}

void ZenpaSdk::GetWxClubPostsPublished(CallbackOf<std::int64_t> success, TextCallback fail) {
    GetWxClubValue(6, std::move(success), std::move(fail));
}

// Returns a separate copy in the same order; changes to it leave the input as it was.
std::vector<RankResponseInfo> ZenpaSdk::ConvertToRankData(const std::vector<RankResponseInfo>& answers) {
    return std::vector<RankResponseInfo>(answers.begin(), answers.end());
}

void ZenpaSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                               Callback success, TextCallback fail) {
    if (!_sdk) {
        // The text differs from the "no support" used by the club and restore calls, which matters
        // to a caller that compares the reason.
        Call(fail, "not support");
        return;
    }
    _sdk->UploadShareTask(taskId, fromUid, ext, std::move(success), std::move(fail));
}

void ZenpaSdk::GetShareTaskDetail(const std::string& taskId,
                                  CallbackOf<const std::vector<ShareTaskDetailInfo>&> success,
                                  TextCallback fail) {
    if (!_sdk) {
        Call(fail, "not support");
        return;
    }
    _sdk->GetShareTaskDetail(taskId, std::move(success), std::move(fail));
}

// Without a channel the caller hears a failure at once, unlike in Share or CreateShortcut, where
// neither callback runs.
void ZenpaSdk::OpenCustomerServiceConversation(Callback success, Callback fail) {
    _sdk ? _sdk->OpenCustomerServiceConversation(std::move(success), std::move(fail)) : Call(fail);
}

void ZenpaSdk::OpenCustomerService(Callback success, Callback fail) {
    _sdk ? _sdk->OpenCustomerService(std::move(success), std::move(fail)) : Call(fail);
}

// From here down the channel is reached through Forward. Without one, flags read false, texts and
// lists come back empty, and actions end without calling any callback.
bool ZenpaSdk::IsClickTriggerVideo() {
    return Forward([](BaseSdk& s) { return s.IsClickTriggerVideo(); });
}

void ZenpaSdk::ShowFloatIconAd(float posX, float posY) {
    // Capturing by reference is enough because Forward runs the lambda before it returns, while
    // the parameters still exist.
    Forward([&](BaseSdk& s) { s.ShowFloatIconAd(posX, posY); });
}

void ZenpaSdk::HideFloatIcon() {
    Forward([](BaseSdk& s) { s.HideFloatIcon(); });
}

bool ZenpaSdk::GetNativeIconFlag() {
    return Forward([](BaseSdk& s) { return s.GetNativeIconFlag(); });
}

void ZenpaSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
    Forward([&](BaseSdk& s) { s.ShowNativeIcon(scene, spx, spy); });
}

void ZenpaSdk::HideNativeIcon() {
    Forward([](BaseSdk& s) { s.HideNativeIcon(); });
}

// The second icon has its own flag, show and hide calls; nothing here links it to the first.
bool ZenpaSdk::GetNativeIcon2Flag() {
    return Forward([](BaseSdk& s) { return s.GetNativeIcon2Flag(); });
}

void ZenpaSdk::ShowNativeIcon2(const std::string& scene, float spx, float spy) {
    Forward([&](BaseSdk& s) { s.ShowNativeIcon2(scene, spx, spy); });
}

void ZenpaSdk::HideNativeIcon2() {
    Forward([](BaseSdk& s) { s.HideNativeIcon2(); });
}

bool ZenpaSdk::GetBlockFlag() {
    return Forward([](BaseSdk& s) { return s.GetBlockFlag(); });
}

void ZenpaSdk::ShowBlock(const std::string& scene) {
    Forward([&](BaseSdk& s) { s.ShowBlock(scene); });
}

void ZenpaSdk::HideBlock() {
    Forward([](BaseSdk& s) { s.HideBlock(); });
}

// Unlike ShowVideo, this keeps no copy of the callbacks, so OnRewardVideoCallBack cannot reach
// them. The channel has to call the ones it is given.
void ZenpaSdk::ShowRewardInters(const std::string& sceneName, Callback success, Callback fail) {
    Forward([&](BaseSdk& s) { s.ShowRewardInters(sceneName, std::move(success), std::move(fail)); });
}

// Gives the same answer as GetRewardIntersFlag and, unlike the other Has methods with a Flag twin,
// logs no notice.
bool ZenpaSdk::HasRewardInters() {
    return Forward([](BaseSdk& s) { return s.HasRewardInters(); });
}

// False also stands for having no channel, so it does not prove that the player is outside the
// region.
bool ZenpaSdk::IsEURegion() {
    return Forward([](BaseSdk& s) { return s.IsEURegion(); });
}

bool ZenpaSdk::IsSupportPrivacyBtn() {
    return Forward([](BaseSdk& s) { return s.IsSupportPrivacyBtn(); });
}

bool ZenpaSdk::IsSupportExitRetention() {
    return Forward([](BaseSdk& s) { return s.IsSupportExitRetention(); });
}

void ZenpaSdk::PopUpExitRetention() {
    Forward([](BaseSdk& s) { s.PopUpExitRetention(); });
}

bool ZenpaSdk::HasGameCounsel() {
    return Forward([](BaseSdk& s) { return s.HasGameCounsel(); });
}

// An empty text is a normal answer, so callers should check it before loading a picture from it.
std::string ZenpaSdk::GetSDKUserPicUrl() {
    return Forward([](BaseSdk& s) { return s.GetSDKUserPicUrl(); });
}

void ZenpaSdk::OpenWifiSettings() {
    Forward([](BaseSdk& s) { s.OpenWifiSettings(); });
}

void ZenpaSdk::OpenPhoneSettings() {
    Forward([](BaseSdk& s) { s.OpenPhoneSettings(); });
}

// Without a channel this is a default SafeArea, not the screen size that GetMiniGameScreenSize
// falls back on.
engine::SafeArea ZenpaSdk::GetSafeArea() {
    return Forward([](BaseSdk& s) { return s.GetSafeArea(); });
}

bool ZenpaSdk::IsAvailableNewVersion() {
    return Forward([](BaseSdk& s) { return s.IsAvailableNewVersion(); });
}

void ZenpaSdk::StartUpdateNewVersion() {
    Forward([](BaseSdk& s) { s.StartUpdateNewVersion(); });
}

bool ZenpaSdk::CanRecord() {
    return Forward([](BaseSdk& s) { return s.CanRecord(); });
}

bool ZenpaSdk::StartRecord() {
    return Forward([](BaseSdk& s) { return s.StartRecord(); });
}

// Gives 0 without a channel, the same as for a recording that has no length.
float ZenpaSdk::GetRecordDuration() {
    return Forward([](BaseSdk& s) { return s.GetRecordDuration(); });
}

bool ZenpaSdk::CanShareRecord() {
    return Forward([](BaseSdk& s) { return s.CanShareRecord(); });
}

void ZenpaSdk::ShareRecord(Callback success, TextCallback fail, Callback cancel, const std::string& title,
                           const std::vector<std::string>& topics) {
    // The by-reference capture lets std::move take from the parameters themselves. Captured by
    // value in a lambda that is not mutable they would be const, and the moves would turn into
    // copies.
    Forward([&](BaseSdk& s) {
        s.ShareRecord(std::move(success), std::move(fail), std::move(cancel), title, topics);
    });
}

void ZenpaSdk::ClearRecord() {
    Forward([](BaseSdk& s) { s.ClearRecord(); });
}

void ZenpaSdk::Share(const KVItems& dictionary, Callback success, CallbackOf<int, const std::string&> fail) {
    Forward([&](BaseSdk& s) { s.Share(dictionary, std::move(success), std::move(fail)); });
}

// Goes through the full overload with an empty dictionary, so both forms behave alike.
void ZenpaSdk::Share(Callback success, CallbackOf<int, const std::string&> fail) {
    Share(KVItems(), std::move(success), std::move(fail));
}

void ZenpaSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                        Callback result) {
    Forward([&](BaseSdk& s) { s.ShareApp(title, imageUrl, imageUrlId, std::move(result)); });
}

// Passes an empty imageUrlId on to the longer overload.
void ZenpaSdk::ShareApp(const std::string& title, const std::string& imageUrl, Callback result) {
    ShareApp(title, imageUrl, std::string(), std::move(result));
}

void ZenpaSdk::SetShareStyle(const std::string& title, const std::string& imageUrl,
                             const std::string& imageUrlId) {
    Forward([&](BaseSdk& s) { s.SetShareStyle(title, imageUrl, imageUrlId); });
}

// Has no failure callback, so game flow should not depend on getting an answer.
void ZenpaSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl,
                                 const std::string& imageUrlId, const std::string& query, Callback success) {
    Forward([&](BaseSdk& s) { s.ShareAppWithQuery(title, imageUrl, imageUrlId, query, std::move(success)); });
}

void ZenpaSdk::ShareAppWithTask(const std::string& title, const std::string& imageUrl,
                                const std::string& imageUrlId, const std::string& taskId,
                                const std::string& ext, Callback success) {
    Forward([&](BaseSdk& s) {
        s.ShareAppWithTask(title, imageUrl, imageUrlId, taskId, ext, std::move(success));
    });
}

// Agrees with OpenCustomerServiceConversation: without a channel this is false and opening answers
// through fail.
bool ZenpaSdk::HasCustomerServiceConversation() {
    return Forward([](BaseSdk& s) { return s.HasCustomerServiceConversation(); });
}

bool ZenpaSdk::HasCustomerService() {
    return Forward([](BaseSdk& s) { return s.HasCustomerService(); });
}

bool ZenpaSdk::IsSupportShortcut() {
    return Forward([](BaseSdk& s) { return s.IsSupportShortcut(); });
}

// Without a channel neither callback runs, so ask IsSupportShortcut before waiting for a result.
void ZenpaSdk::CreateShortcut(Callback success, Callback fail) {
    Forward([&](BaseSdk& s) { s.CreateShortcut(std::move(success), std::move(fail)); });
}

bool ZenpaSdk::IsSupportCommonUse() {
    return Forward([](BaseSdk& s) { return s.IsSupportCommonUse(); });
}

// Same rule as for shortcuts: IsSupportCommonUse has to be asked first, since a missing channel
// gives no answer.
void ZenpaSdk::AddCommonUse(Callback success, Callback fail) {
    Forward([&](BaseSdk& s) { s.AddCommonUse(std::move(success), std::move(fail)); });
}

// No result comes back from this call. The IOnGiftResult receiver was handed to the channel's
// listener in BuildSdkInstance.
void ZenpaSdk::Gift(const std::string& giftCode) {
    Forward([&](BaseSdk& s) { s.Gift(giftCode); });
}

bool ZenpaSdk::CanGift() {
    return Forward([](BaseSdk& s) { return s.CanGift(); });
}

// The ids are passed by reference and belong to the caller, so a channel that works on after the
// call must copy them.
void ZenpaSdk::RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                       CallbackOf<const std::map<std::string, std::string>&> success,
                                       CallbackOf<int, const std::string&> fail) {
    Forward([&](BaseSdk& s) { s.RequestSubscribeMessage(tmplIds, std::move(success), std::move(fail)); });
}

bool ZenpaSdk::HasMoreGame() {
    return Forward([](BaseSdk& s) { return s.HasMoreGame(); });
}

void ZenpaSdk::OpenMoreGame() {
    Forward([](BaseSdk& s) { s.OpenMoreGame(); });
}

bool ZenpaSdk::GetSpecialGameSwitch() {
    return Forward([](BaseSdk& s) { return s.GetSpecialGameSwitch(); });
}

bool ZenpaSdk::IsEnterFromSidebar() {
    return Forward([](BaseSdk& s) { return s.IsEnterFromSidebar(); });
}

bool ZenpaSdk::IsSupportSidebar() {
    return Forward([](BaseSdk& s) { return s.IsSupportSidebar(); });
}

// A missing channel is not reported through fail; IsSupportSidebar is false in that case and tells
// the caller beforehand.
void ZenpaSdk::NavigateToSidebar(Callback success, TextCallback fail) {
    Forward([&](BaseSdk& s) { s.NavigateToSidebar(std::move(success), std::move(fail)); });
}

void ZenpaSdk::GetRankData(const RankData& rankData, CallbackOf<const std::vector<RankResponseInfo>&> success,
                           TextCallback fail) {
    Forward([&](BaseSdk& s) { s.GetRankData(rankData, std::move(success), std::move(fail)); });
}

void ZenpaSdk::UploadUserRankData(const UpScore& upScore, Callback success, TextCallback fail) {
    Forward([&](BaseSdk& s) { s.UploadUserRankData(upScore, std::move(success), std::move(fail)); });
}

// The single callback has no failure form, and without a channel it is not run at all.
void ZenpaSdk::GetGameJson(const std::string& matchVersion, TextCallback onDataReceived) {
    Forward([&](BaseSdk& s) { s.GetGameJson(matchVersion, std::move(onDataReceived)); });
}

void ZenpaSdk::GetFeatureWhitelist(CallbackOf<const std::vector<std::string>&> success, Callback fail) {
    Forward([&](BaseSdk& s) { s.GetFeatureWhitelist(std::move(success), std::move(fail)); });
}

// One callback serves both outcomes: the bool and the text arrive together, so there is no
// separate fail to pass.
void ZenpaSdk::SetImRankData(const ImRankData& imRankData, CallbackOf<bool, const std::string&> action) {
    Forward([&](BaseSdk& s) { s.SetImRankData(imRankData, std::move(action)); });
}

void ZenpaSdk::ShowImRankList(const ImRankListInfo& imRankListInfo,
                              CallbackOf<bool, const std::string&> action) {
    Forward([&](BaseSdk& s) { s.ShowImRankList(imRankListInfo, std::move(action)); });
}

void ZenpaSdk::GetSubsidyInfo(CallbackOf<const SubsidyInfoResult&> success, TextCallback fail) {
    Forward([&](BaseSdk& s) { s.GetSubsidyInfo(std::move(success), std::move(fail)); });
}

// Empty without a channel, so a caller should treat an empty text as no message.
std::string ZenpaSdk::GetPushRewardMessage(const std::string& key) {
    return Forward([&](BaseSdk& s) { return s.GetPushRewardMessage(key); });
}

bool ZenpaSdk::IsRequirePushPermission() {
    return Forward([](BaseSdk& s) { return s.IsRequirePushPermission(); });
}

void ZenpaSdk::OpenPush() {
    Forward([](BaseSdk& s) { s.OpenPush(); });
}

// count reaches the channel unchanged, zero and negative values included. Without a channel the
// list is empty, so its size must be checked before use.
std::vector<CrossInfo> ZenpaSdk::GetCrossList(const std::string& type, int count) {
    return Forward([&](BaseSdk& s) { return s.GetCrossList(type, count); });
}

void ZenpaSdk::CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) {
    Forward([&](BaseSdk& s) { s.CrossAction(action, crossInfo, sceneId); });
}

std::string ZenpaSdk::GetCrossRewardMessage(const std::string& key) {
    return Forward([&](BaseSdk& s) { return s.GetCrossRewardMessage(key); });
}

void ZenpaSdk::RequestAssetDelivery(const std::string& packName,
                                    CallbackOf<const std::string&, const std::string&> action) {
    Forward([&](BaseSdk& s) { s.RequestAssetDelivery(packName, std::move(action)); });
}

// Without a channel the path is empty and must not be joined with a file name, which would turn it
// into a relative path.
std::string ZenpaSdk::GetAssetPath(const std::string& packName) {
    return Forward([&](BaseSdk& s) { return s.GetAssetPath(packName); });
}

void ZenpaSdk::RemovePack(const std::string& packName) {
    Forward([&](BaseSdk& s) { s.RemovePack(packName); });
}

void ZenpaSdk::CancelPack(const std::string& packName) {
    Forward([&](BaseSdk& s) { s.CancelPack(packName); });
}

void ZenpaSdk::LoginGooglePlayGame(CallbackOf<const LoginGooglePlayGameResult&> callback) {
    Forward([&](BaseSdk& s) { s.LoginGooglePlayGame(std::move(callback)); });
}

void ZenpaSdk::LoadSnapshot(CallbackOf<const LoadSnapshotResult&> callback) {
    Forward([&](BaseSdk& s) { s.LoadSnapshot(std::move(callback)); });
}

// The channel gets data by reference, so it has to copy the text if it saves after this call has
// returned.
void ZenpaSdk::SaveSnapshot(const std::string& data, CallbackOf<const SaveSnapshotResult&> callback) {
    Forward([&](BaseSdk& s) { s.SaveSnapshot(data, std::move(callback)); });
}

// Sends the score and reports nothing back, so the caller cannot learn here whether it was
// accepted.
void ZenpaSdk::SubmitScore(const std::string& leaderboardId, std::int64_t score) {
    Forward([&](BaseSdk& s) { s.SubmitScore(leaderboardId, score); });
}

void ZenpaSdk::ShowLeaderboard(const std::string& leaderboardId) {
    Forward([&](BaseSdk& s) { s.ShowLeaderboard(leaderboardId); });
}

void ZenpaSdk::LoadCurrentPlayerLeaderboardScore(
    const std::string& leaderboardId, LeaderboardTimeSpan span, LeaderboardCollection leaderboardCollection,
    CallbackOf<const CurrentPlayerLeaderboardScoreLoadResult&> callback) {
    Forward([&](BaseSdk& s) {
        s.LoadCurrentPlayerLeaderboardScore(leaderboardId, span, leaderboardCollection, std::move(callback));
    });
}

// maxResults is not limited here and forceReload is just passed on; any bounds or caching are up
// to the channel.
void ZenpaSdk::LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                             LeaderboardCollection leaderboardCollection, int maxResults, bool forceReload,
                             CallbackOf<const TopScoresLoadResult&> callback) {
    Forward([&](BaseSdk& s) {
        s.LoadTopScores(leaderboardId, span, leaderboardCollection, maxResults, forceReload,
                        std::move(callback));
    });
}

void ZenpaSdk::ShowAchievements() {
    Forward([](BaseSdk& s) { s.ShowAchievements(); });
}

void ZenpaSdk::UnlockAchievement(const std::string& achievementId) {
    Forward([&](BaseSdk& s) { s.UnlockAchievement(achievementId); });
}

// The amount is forwarded unchecked, so a zero or negative value reaches the channel as it is.
void ZenpaSdk::IncrementAchievement(const std::string& achievementId, int incrementValue) {
    Forward([&](BaseSdk& s) { s.IncrementAchievement(achievementId, incrementValue); });
}

} // namespace Zenpa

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
#include "game/platform_sdk/IOnGiftResult.h"
#include "game/platform_sdk/IOnPayResult.h"
#include "game/platform_sdk/LocalHostCloudArchiveServer.h"
#include "game/platform_sdk/SdkCall.h"
#include "game/platform_sdk/SdkClassRegistry.h"
#include "game/platform_sdk/SdkText.h"

#include <algorithm>
#include <cctype>
#include <mutex>

ENGINE_REGISTER_COMPONENT(Zenpa::ZenpaSdk);

namespace Zenpa {
namespace {

std::recursive_mutex& creationLock() {
    static std::recursive_mutex lock;
    return lock;
}

engine::Ref<ZenpaSdk>& instanceRef() {
    static engine::Ref<ZenpaSdk> instance;
    return instance;
}

template <class T> std::shared_ptr<T> receiver(const char* className, const char* typeName) {
    try {
        return SdkClassRegistry::CreateInstance<T>(className, typeName);
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
        return nullptr;
    }
}

std::filesystem::path levelsUp(std::filesystem::path folder, int levels) {
    folder = folder.lexically_normal();
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    for (int i = 0; i < levels; ++i) {
        folder = folder.parent_path();
    }
    return folder;
}

} // namespace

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

const ZenpaSdk::SDKBindingItem* ZenpaSdk::FindBinding(AppChannel channel) {
    for (const auto& [c, item] : Bindings()) {
        if (c == channel) {
            return &item;
        }
    }
    return nullptr;
}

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
    instanceRef() = engine::Ref<ZenpaSdk>(&sdk);
    sdk.Init();
    return sdk;
}

bool ZenpaSdk::HasInstance() {
    std::lock_guard<std::recursive_mutex> guard(creationLock());
    return instanceRef().get() != nullptr;
}

void ZenpaSdk::SetInstanceNull() {
    std::lock_guard<std::recursive_mutex> guard(creationLock());
    instanceRef().reset();
}

void ZenpaSdk::ResetForTests() {
    SetInstanceNull();
    logMode_ = false;
}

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

void ZenpaSdk::Log(const std::string& text) {
    if (logMode_) {
        engine::Log::info("[ZENPA_LUDRA] " + text);
    }
}

bool ZenpaSdk::UseLocalHostCloudArchiveServer() {
    const SDKBindingItem* row = FindBinding(Channel());
    return !row || !row->IsSupportCloudArchive;
}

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
    if (engine::PersistentData::exists(own / marker) ||
        engine::PersistentData::exists(levelsUp(own, 4) / marker)) {
        engine::Log::info("发现zenpasdk_debug.bin or zenpasdk_debug.txt 开启动态调试模式");
        logMode_ = true;
    }
}

void ZenpaSdk::BuildSdkInstance() {
    const SDKBindingItem* row = FindBinding(Channel());
    if (!row) {
        engine::Log::error(
            SdkText::Format("未绑定SDK Class Channel:{0} 采用默认实现：DemoSdk", {SdkText::Of(Channel())}));
        _sdk = std::make_unique<DemoSdk>();
    } else {
        _sdkListener = std::make_shared<BaskSdkListener>(
            receiver<IOnPayResult>(PAY_RESULT_CLASS_NAME, "IOnPayResult"),
            receiver<IOnGiftResult>(GIFT_RESULT_CLASS_NAME, "IOnGiftResult"));
        const std::string line = "[ZENPA_LUDRA_TOOL] 构建sdk实例 " + row->ClassFullName;
        try {
            _sdk = SdkClassRegistry::CreateInstance<BaseSdk>(row->ClassFullName, "BaseSdk");
            engine::Log::info(line);
        } catch (const std::exception& e) {
            // Always visible: a build that runs on the fallback shows no ads and pays nothing.
            engine::Log::error(line);
            engine::Log::error(std::string(e.what()) + "; the SDK runs on DemoSdk");
            _sdk = std::make_unique<DemoSdk>();
        }
    }
    _sdk->OnCreate(_sdkListener);
}

engine::Routine ZenpaSdk::IeWaitTo(float seconds, Callback callback) {
    co_await engine::seconds(seconds);
    Call(callback);
}

void ZenpaSdk::WaitTo(float seconds, Callback callback) {
    startRoutine(IeWaitTo(seconds, std::move(callback)));
}

void ZenpaSdk::StartDelayedCallback(float delay, Callback callback) {
    if (!callback) {
        Log("Callback is null. No action will be executed.");
        return;
    }
    WaitTo(delay, std::move(callback));
}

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

void ZenpaSdk::ShowVideo(const std::string& sceneName, Callback success, Callback fail) {
    _videoSuccess = success;
    _videoFail = fail;
    _sdk ? _sdk->ShowVideo(sceneName, std::move(success), std::move(fail)) : void();
}

void ZenpaSdk::OnRewardVideoCallBack(bool success) {
    success ? InvokeVideoSuccess() : InvokeVideoFail();
}

void ZenpaSdk::InvokeVideoSuccess() {
    Call(_videoSuccess);
    OnVideoRewardSuccessEvent().raise();
}

void ZenpaSdk::InvokeVideoFail() {
    Call(_videoFail);
}

void ZenpaSdk::ShowInters(const std::string& sceneName, Callback onClose) {
    _intersClose = onClose;
    _interOnShow = nullptr;
    _sdk ? _sdk->ShowInters(sceneName, std::move(onClose)) : void();
}

void ZenpaSdk::ShowInterstitial(const std::string& sceneName, Callback onShow, Callback onClose) {
    _interOnShow = onShow;
    _intersClose = onClose;
    _sdk ? _sdk->ShowInterstitial(sceneName, std::move(onShow), std::move(onClose)) : void();
}

void ZenpaSdk::OnExtraCallBack(CallBackCode code, const std::string&) {
    if (code == CallBackCode::IntersOnClose) {
        Call(_intersClose);
    }
}

bool ZenpaSdk::HasVideo() {
    engine::Log::info("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag");
    return _sdk && _sdk->HasVideo();
}

bool ZenpaSdk::HasInters() {
    engine::Log::info("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag");
    return _sdk && _sdk->HasInters();
}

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

void ZenpaSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    _sdk ? _sdk->Track(eventName, items, level) : void();
}

void ZenpaSdk::Track(const std::string& eventName, const std::string& field, const SdkValue& value,
                     EventLevel level) {
    KVItems items;
    // Channels drop properties without a value; the event still counts once.
    items.Add(field, value.isNull() ? SdkValue(std::int32_t{1}) : value);
    Track(eventName, items, level);
}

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

void ZenpaSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                        const std::vector<SdkValue>& kv) {
    Track(eventName, ObjectsToKvItems(kv), level);
}

void ZenpaSdk::DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>& kv) {
    DoEventMultipleWithLevel(eventName, EventLevel::Level_0, kv);
}

void ZenpaSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    Track(eventName, items, level);
}

KVItems ZenpaSdk::ObjectsToKvItems(const std::vector<SdkValue>* keyValues) {
    KVItems items;
    if (!keyValues) {
        return items;
    }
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
    if (!UserPropertyIsEnable()) {
        Log("[ZenpaSdk] 用户属性开关已关闭，略过上报");
        return;
    }
    _sdk ? _sdk->TrackUserProperty(items) : void();
}

void ZenpaSdk::TrackUserProperty(const std::string& property, const SdkValue& value) {
    KVItems items;
    items.Add(property, value);
    TrackUserProperty(items);
}

void ZenpaSdk::SetUserProperty(const std::vector<SdkValue>& keyValues) {
    if (UserPropertyIsEnable()) {
        TrackUserProperty(ObjectsToKvItems(keyValues));
    }
}

void ZenpaSdk::SetUserProperty(const KVItems& items) {
    TrackUserProperty(items);
}

void ZenpaSdk::Pay(int price, const std::string& productId, const std::string& productName,
                   const std::string& productDesc) {
    _sdk ? _sdk->Pay(price, productId, productName, productDesc) : void();
}

std::string ZenpaSdk::GetVersionCode() {
    const AppConfigAsset& config = AppConfigAsset::Instance();
    const SDKBindingItem* row = FindBinding(config.CHANNEL);
    std::string kind(EnumText::name(config.BUILD_TYPE));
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

bool ZenpaSdk::IsSeaApp() {
    return _sdk ? _sdk->IsSeaApp() : CommonTool::IsSeaApp();
}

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
    Call(complete, true, std::vector<ProductInfo>{});
}

void ZenpaSdk::RequestSubscribeStates(BaseSdk::RequestSubscribeStatesResult complete, bool requestNew) {
    if (_sdk) {
        _sdk->RequestSubscribeStates(std::move(complete), requestNew);
        return;
    }
    Call(complete, true, std::vector<SubscribeState>{});
}

void ZenpaSdk::RestoreCompletedPayInfo(Callback success, TextCallback fail) {
    if (_sdk) {
        _sdk->RestoreCompletedPayInfo(std::move(success), std::move(fail));
        return;
    }
    Call(fail, "no support");
}

DeviceInfo ZenpaSdk::GetDeviceInfo() {
    if (_sdk) {
        return _sdk->GetDeviceInfo();
    }
    DeviceInfo info;
    info.GAID = info.gaid = engine::Application::deviceUniqueIdentifier();
    return info;
}

glm::vec2 ZenpaSdk::GetMiniGameScreenSize() {
    return _sdk ? _sdk->GetMiniGameScreenSize()
                : glm::vec2(static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height()));
}

int ZenpaSdk::ShowToast(const std::string& text, bool blocksInput, float duration) {
    return _sdk ? _sdk->ShowToast(text, blocksInput, duration) : 0;
}

void ZenpaSdk::GetNTP(BaseSdk::CallbackOf<std::int64_t> success, TextCallback fail) {
    _sdk ? _sdk->GetNTP(std::move(success), std::move(fail)) : void();
}

void ZenpaSdk::GetIp(TextCallback success, TextCallback fail) {
    _sdk ? _sdk->GetIp(std::move(success), std::move(fail)) : void();
}

void ZenpaSdk::HttpGet(const std::string& url, BaseSdk::CallbackOf<const HttpGetSuccessResult&> success,
                       TextCallback fail, const BaseSdk::Header& header, int timeOut) {
    _sdk ? _sdk->HttpGet(url, std::move(success), std::move(fail), header, timeOut) : void();
}

void ZenpaSdk::HttpPost(const std::string& url, const std::string& data,
                        BaseSdk::CallbackOf<const HttpPostSuccessResult&> success, TextCallback fail,
                        const BaseSdk::Header& header, int timeOut) {
    _sdk ? _sdk->HttpPost(url, data, std::move(success), std::move(fail), header, timeOut) : void();
}

LocalHostCloudArchiveServer* ZenpaSdk::LocalCloudArchive() const {
    return _usesLocalHostCloudArchiveServer ? &LocalHostCloudArchiveServer::Instance() : nullptr;
}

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
    return _sdk ? _sdk->GetAndroidAssetsFiles(dir) : std::vector<std::string>{};
}

std::vector<std::string> ZenpaSdk::GetAAAndroidBundleFiles() {
    return _sdk ? _sdk->GetAAAndroidBundleFiles() : std::vector<std::string>{};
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

void ZenpaSdk::RequestRemoteConfig(TextCallback complete, float timeoutSeconds) {
    if (!_sdk) {
        Call(complete, std::string());
        return;
    }
    auto holder = std::make_shared<ActionHandler<std::string>>(std::move(complete));
    _sdk->RequestRemoteConfig([holder](const std::string& text) { holder->Invoke(text, true); });
    // Started even after a synchronous answer: the holder, already empty, ignores it.
    WaitTo(timeoutSeconds, [holder] { holder->Invoke(std::string(), true); });
}

} // namespace Zenpa

/*
 * Supplies the default answers behind a channel's SDK operations, so that a derived channel
 * replaces just what its platform offers. The plain bodies log through say and then return a fixed
 * value or run a callback. A smaller group does real work: device facts and Exit go to the engine,
 * toasts to ToastGUI, HTTP requests to ZHttpClient, and time and address lookups to HttpApi.
 * Request URLs and headers pass through the redaction helpers before they are logged. The listener
 * is the one piece of state set here, and it is stored before the channel's own start runs.
 */
#include "game/platform_sdk/BaseSdk.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/platform_sdk/CommonTool.h"
#include "game/platform_sdk/HttpApi.h"
#include "game/platform_sdk/SdkCall.h"
#include "game/platform_sdk/SdkText.h"
#include "game/platform_sdk/SimpleWXClubBtn.h"
#include "game/platform_sdk/ToastGUI.h"
#include "game/platform_sdk/ZHttpClient.h"
#include "game/platform_sdk/ZJson.h"
#include "game/platform_sdk/ZenpaSdk.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Zenpa {
namespace {

// Common outlet for the log lines of these defaults. It receives a finished string, so the cost of
// building the text is already paid when the call is made; bodies with expensive text therefore
// test verbose() first.
void say(const std::string& line) {
    ZenpaSdk::Log(line);
}

// Lines that write collections as JSON are built only when the debug log is on: the
// analytics calls run every frame.
bool verbose() {
    return ZenpaSdk::LogMode();
}

// Turns one value into log text. fmt takes strings only, so numbers, flags and enums have to pass
// through here before they go into its list.
template <class T> std::string of(const T& value) {
    return SdkText::Of(value);
}

// The numbers in the pattern refer to positions in values, so {0} is the first entry, and a
// reordered list changes the log without a compile error. The list holds its own std::string
// objects until the call returns, which keeps temporaries such as of(posX) alive long enough.
std::string fmt(std::string_view format, std::initializer_list<std::string> values) {
    return SdkText::Format(format, values);
}

std::string json(const std::vector<std::string>& list) {
    return ZJson::ToJson(list);
}

// Shared by the three DotEvent overloads. Each one passes its value as text, so string, int and
// float events produce lines of the same shape. No collection is written here, so the overloads
// call it without the verbose() check.
std::string eventLine(const std::string& eventName, const std::string& field, const std::string& value,
                      EventLevel level) {
    return fmt("[BaseSdk] DotEvent  未实现！  eventName：{0}  field:{1} value:{2} level:{3}",
               {eventName, field, value, of(level)});
}

// Works on its own copy of the string, so the caller's name keeps its case: RedactedHeader still
// prints X-Token the way it was sent.
std::string lower(std::string text) {
    // std::tolower is defined only for EOF and the values of unsigned char. A plain char may be
    // signed, so a UTF-8 byte such as 0xE6 could arrive as a negative number; the unsigned char
    // parameter makes it 230 instead.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Decides which header and query names are masked, whatever their case. The names authorization
// and cookie must match in full, while token counts anywhere in the name: Authorization,
// access_token and X-Token-Id are masked, Accept is not. RedactedHeader and RedactedUrl share this
// test, so a credential name added here takes effect in both.
bool isSecretName(const std::string& name) {
    const std::string n = lower(name);
    return n == "authorization" || n == "cookie" || n.find("token") != std::string::npos;
}

} // namespace

// Stores the listener first and then starts the channel, so the channel can already use
// SdkListener() inside its own OnCreate(). With the two steps swapped it would find a null pointer
// there.
void BaseSdk::OnCreate(std::shared_ptr<BaskSdkListener> sdkListener) {
    sdkListener_ = std::move(sdkListener);
    // Without an argument this selects the pure virtual overload, so control passes to the derived
    // channel and does not come back into this method.
    OnCreate();
}

// Asks ZHttpClient for its instance on each call. HttpPost and HttpGet both reach the client
// through here.
ZHttpClient& BaseSdk::HttpClient() {
    return ZHttpClient::CreateInstance();
}

// Neither callback runs, so a caller gets no answer from this default beyond the log line; Login
// below behaves the same way. A channel with a login has to override these and report the outcome
// itself.
void BaseSdk::LoginGoogle(CallbackOf<const std::string&, const std::string&>, Callback) {
    say("[BaseSdk] LoginGoogle 空实现！");
}

void BaseSdk::Login(Callback, Callback) {
    say("[BaseSdk] Login 空实现！");
}

// Only fail runs; success is left unnamed because no video can finish here. The callback runs
// inside this call, so the caller must have its own state ready before it asks for a video.
void BaseSdk::ShowVideo(const std::string& sceneName, Callback, Callback fail) {
    say("[BaseSdk] ShowVideo 空实现！sceneName：" + sceneName + " 触发失败回调");
    Call(fail);
}

// Agrees with ShowVideo, which can only fail here. A channel that overrides one should override
// the other too, or the game will skip videos that could play or ask for videos that cannot.
bool BaseSdk::HasVideo() {
    say("[BaseSdk] HasVideo 默认返回:false");
    return false;
}

bool BaseSdk::IsClickTriggerVideo() {
    say("[BaseSdk] IsClickTriggerVideo 默认返回:false");
    return false;
}

bool BaseSdk::HasInters() {
    say("[BaseSdk] HasInters 默认返回:false");
    return false;
}

// Nothing is shown, yet onClose still runs, so game flow that resumes when the advert closes
// carries on instead of hanging.
void BaseSdk::ShowInters(const std::string& scene, Callback onClose) {
    say("[BaseSdk] ShowInters  空实现！ sceneName：" + scene);
    say("[BaseSdk] ShowInters  触发onclose");
    Call(onClose);
}

// Plays through the life of an advert in one call, so code that pauses in onShow and resumes in
// onClose ends up resumed.
void BaseSdk::ShowInterstitial(const std::string& sceneName, Callback onShow, Callback onClose) {
    say("[BaseSdk] ShowInterstitial 空实现！sceneName：" + sceneName);
    say("[BaseSdk] ShowInterstitial  onShow");
    say("[BaseSdk] ShowInterstitial  onClose");
    // onShow must come before onClose. In the reverse order, a game that pauses on show would stay
    // paused, since no further callback follows.
    Call(onShow);
    Call(onClose);
}

void BaseSdk::ShowBanner(BannerType bannerType) {
    say(fmt("[BaseSdk] ShowBanner  空实现！ bannerType：{0}", {of(bannerType)}));
}

void BaseSdk::HideBanner() {
    say("[BaseSdk] HideBanner  空实现！");
}

bool BaseSdk::HasBigNative() {
    say("[BaseSdk] HasBigNative  默认返回:false");
    return false;
}

void BaseSdk::HideBigNative() {
    say("[BaseSdk] HideBigNative  空实现！");
}

void BaseSdk::ShowBigNative(const std::string& scene) {
    say("[BaseSdk] ShowBigNative  空实现！scene:" + scene + " ");
}

bool BaseSdk::HasNative() {
    say("[BaseSdk] HasNative  默认返回:false");
    return false;
}

void BaseSdk::ShowNativeAd(const std::string& scene) {
    say("[BaseSdk] showNative 空实现！ scene：" + scene);
}

void BaseSdk::HideNative() {
    say("[BaseSdk] HideNative 空实现！");
}

void BaseSdk::ShowFloatIconAd(float posX, float posY) {
    say(fmt("[BaseSdk] ShowFloatIconAd  空实现！posX:{0} posY:{1}", {of(posX), of(posY)}));
}

void BaseSdk::HideFloatIcon() {
    say("[BaseSdk] HideFloatIcon  空实现！");
}

bool BaseSdk::GetTemplateAdFlag() {
    say("[BaseSdk] GetTemplateAdFlag  不支持！返回false");
    return false;
}

void BaseSdk::ShowTemplateAd(const std::string& scene) {
    say("[BaseSdk] ShowTemplateAd  空实现！ scene:" + scene);
}

void BaseSdk::HideTemplateAd() {
    say("[BaseSdk] HideTemplateAd  空实现！");
}

bool BaseSdk::GetNativeIconFlag() {
    say("[BaseSdk] GetNativeIconFlag 默认返回false");
    return false;
}

void BaseSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
    say(fmt("[BaseSdk] ShowNativeIcon 空实现！scene:{0} spx:{1}  spy:{2}", {scene, of(spx), of(spy)}));
}

void BaseSdk::HideNativeIcon() {
    say("[BaseSdk] HideNativeIcon 空实现！");
}

bool BaseSdk::GetNativeIcon2Flag() {
    say("[BaseSdk] GetNativeIcon2Flag 默认返回false");
    return false;
}

void BaseSdk::ShowNativeIcon2(const std::string& scene, float spx, float spy) {
    say(fmt("[BaseSdk] ShowNativeIcon2 空实现！scene:{0} spx:{1}  spy:{2}", {scene, of(spx), of(spy)}));
}

void BaseSdk::HideNativeIcon2() {
    say("[BaseSdk] HideNativeIcon2 空实现！");
}

bool BaseSdk::GetBlockFlag() {
    say("[BaseSdk] GetBlockFlag 默认返回:false");
    return false;
}

void BaseSdk::ShowBlock(const std::string& scene) {
    say("[BaseSdk] ShowBlock 空实现！ scene：" + scene);
}

void BaseSdk::HideBlock() {
    say("[BaseSdk] HideBlock 空实现！");
}

bool BaseSdk::GetPatchAdFlag() {
    say("[BaseSdk] GetNavigateBoxBannerFlag 默认返回:false");
    return false;
}

// The short names x, y, w and h are the xNormalize, yNormalize, widthNormalize and heightNormalize
// of the declaration, and the log prints them under those longer names.
void BaseSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float x, float y, float w, float h) {
    say(fmt("[BaseSdk] ShowPatchAd 空实现！ scene：{0} type：{1} xNormalize：{2} yNormalize：{3} "
            "widthNormalize：{4} heightNormalize：{5}",
            {scene, of(type), of(x), of(y), of(w), of(h)}));
}

void BaseSdk::HidePatchAd() {
    say("[BaseSdk] HidePatchAd 空实现！");
}

bool BaseSdk::IsSupportExitRetention() {
    say("[BaseSdk] IsSupportExitRetention 不支持！ 返回false");
    return false;
}

void BaseSdk::PopUpExitRetention() {
    say("[BaseSdk] PopUpExitRetention 不支持，空实现！");
}

// Answers true, unlike the feature flags around it, because Exit below has a working default.
bool BaseSdk::HasExit() {
    say("[BaseSdk] HasExit 默认返回：true");
    return true;
}

void BaseSdk::Exit() {
    say("[BaseSdk] Exit 默认实现：退出应用");
    // current() is asked for only once hasCurrent() has confirmed an engine, so a call made while
    // no engine exists logs its line and changes nothing.
    if (engine::Engine::hasCurrent()) {
        engine::Engine::current().quit();
    }
}

ChannelName BaseSdk::GetChannelName() {
    say("[BaseSdk] GetChannelName 未实现！  默认返回:Unknown");
    return ChannelName::Unknown;
}

bool BaseSdk::HasGameCounsel() {
    say("[BaseSdk] HasGameCounsel  默认返回 false");
    return false;
}

void BaseSdk::OpenReview() {
    say("[BaseSdk] OpenReview 不支持！空实现");
}

void BaseSdk::OpenNativeReview() {
    say("[BaseSdk] OpenNativeReview 不支持！空实现");
}

void BaseSdk::OpenStore(const std::string&) {
    say("[BaseSdk] OpenStore 不支持！空实现");
}

std::string BaseSdk::GetNetWorkCountryIso() {
    say("[BaseSdk] GetNetWorkCountryIso 不支持！返回:unknown");
    return "unknown";
}

// Starts from UnKnown, which stays in place on a platform that is neither iPhone nor Android, such
// as a desktop run. The log line comes after the tests so that it shows the final value.
DeviceType BaseSdk::GetDeviceType() {
    DeviceType type = DeviceType::UnKnown;
    if (engine::Application::isIPhone()) {
        type = DeviceType::Ios;
    } else if (engine::Application::isAndroid()) {
        type = DeviceType::Android;
    }
    say(fmt("[BaseSdk] GetDeviceType result：{0}", {of(type)}));
    return type;
}

// Tells apart only offline and not offline. NotReachable gives NO at once, before the log line;
// every other state gives UnKnown, because the kind of connection is not worked out here. Callers
// should therefore read UnKnown as possibly connected, not as offline.
NetworkType BaseSdk::GetNetworkType() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        return NetworkType::NO;
    }
    say(fmt("[BaseSdk] GetNetworkType result：{0}", {of(NetworkType::UnKnown)}));
    return NetworkType::UnKnown;
}

// With no account system behind it, the device identifier serves as the user id. GetSdkUID,
// GetDeviceUniqueID and GetDeviceInfo use the same source, so by default the user id and the
// device id are equal. Code must not rely on that once a channel overrides one of them.
std::string BaseSdk::GetSDKUserID() {
    // The const reference works whether the engine hands back a reference or a temporary, whose
    // life it would extend. The method returns by value, so the caller gets its own copy.
    const std::string& id = engine::Application::deviceUniqueIdentifier();
    say("[BaseSdk] GetSDKUserID=" + id);
    return id;
}

std::string BaseSdk::GetSdkUID() {
    const std::string& id = engine::Application::deviceUniqueIdentifier();
    say("[BaseSdk] GetSdkUID=" + id);
    return id;
}

std::string BaseSdk::GetSDKUserPicUrl() {
    say("[BaseSdk] GetSDKUserPicUrl=");
    return {};
}

std::string BaseSdk::GetDeviceUniqueID() {
    const std::string& id = engine::Application::deviceUniqueIdentifier();
    say("[BaseSdk] GetDeviceUniqueID=" + id);
    return id;
}

// Reports the whole engine screen. The size is read afresh on each call and not stored, so a
// caller that keeps the result has to ask again after a resize.
glm::vec2 BaseSdk::GetMiniGameScreenSize() {
    const glm::vec2 size(static_cast<float>(engine::Screen::width()),
                         static_cast<float>(engine::Screen::height()));
    say(fmt("[BaseSdk] GetMiniGameScreenSize={0}", {"(" + of(size.x) + ", " + of(size.y) + ")"}));
    return size;
}

bool BaseSdk::CanRecord() {
    say("[BaseSdk] CanRecord 不支持！返回false");
    return false;
}

bool BaseSdk::StartRecord() {
    say("[BaseSdk] StartRecord 不支持！返回false");
    return false;
}

bool BaseSdk::StopRecord() {
    say("[BaseSdk] StopRecord 不支持！返回false");
    return false;
}

float BaseSdk::GetRecordDuration() {
    say("[BaseSdk] GetRecordDuration 不支持！返回0");
    return 0;
}

bool BaseSdk::CanShareRecord() {
    say("[BaseSdk] CanShareRecord 不支持！返回false");
    return false;
}

// Only fail runs; success and cancel are left unnamed. The title and topics appear in the log line
// and go no further.
void BaseSdk::ShareRecord(Callback, TextCallback fail, Callback, const std::string& title,
                          const std::vector<std::string>& topics) {
    say("[BaseSdk] ShareRecord 不支持！触发失败回调，title：" + title + "  topics：" + json(topics));
    Call(fail, "no support");
}

void BaseSdk::ClearRecord() {
    say("[BaseSdk] ClearRecord 不支持！模拟空实现");
}

void BaseSdk::OpenCustomerServiceConversation(Callback, Callback fail) {
    say("[BaseSdk] OpenCustomerServiceConversation 不支持！触发失败回调");
    Call(fail);
}

bool BaseSdk::HasCustomerServiceConversation() {
    say("[BaseSdk] HasCustomerServiceConversation 不支持！返回false");
    return false;
}

void BaseSdk::OpenCustomerService(Callback, Callback fail) {
    say("[BaseSdk] OpenCustomerService 不支持！触发失败回调");
    Call(fail);
}

bool BaseSdk::HasCustomerService() {
    say("[BaseSdk] HasCustomerService 不支持！返回false");
    return false;
}

bool BaseSdk::IsSupportShortcut() {
    say("[BaseSdk] IsSupportShortcut 不支持！返回false");
    return false;
}

// A caller that did not ask IsSupportShortcut first still gets a definite failure. AddCommonUse
// pairs with IsSupportCommonUse in the same way.
void BaseSdk::CreateShortcut(Callback, Callback fail) {
    say("[BaseSdk] CreateShortcut 不支持！ 触发失败回调");
    Call(fail);
}

bool BaseSdk::IsSupportCommonUse() {
    say("[BaseSdk] IsSupportCommonUse 不支持！返回false");
    return false;
}

void BaseSdk::AddCommonUse(Callback, Callback fail) {
    say("[BaseSdk] AddCommonUse 不支持！ 触发失败回调");
    Call(fail);
}

// Pay has no callback parameter, and this default does not call the listener either, so its effect
// ends with the log line. The price is not logged.
void BaseSdk::Pay(int, const std::string& productId, const std::string& productName,
                  const std::string& productDesc) {
    say("[BaseSdk] Pay 未实现！ 模拟购买失败 productId：" + productId + " productName：" + productName +
        " productDesc：" + productDesc);
}

// The failure wording differs between operations: this one passes a longer sentence, others pass
// "no support" or "not support". Treat the text as something to display or log, and do not compare
// it in code.
void BaseSdk::RestoreCompletedPayInfo(Callback, TextCallback fail) {
    say("[BaseSdk] RestoreCompletedTransactions 不支持! 默认触发失败回调");
    Call(fail, "no support in  current app channel");
}

// One callback covers both outcomes, and its flag tells them apart. Here the flag is false and the
// list empty, so a caller must check the flag before it reads an empty list as a shop without
// products.
void BaseSdk::RequestProductInfo(RequestProductInfoResult complete) {
    say("[BaseSdk] RequestProductInfo 不支持！触发失败回调");
    Call(complete, false, std::vector<ProductInfo>{});
}

// requestNew only reaches the log. Either value gives the same false flag and empty list.
void BaseSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) {
    say(fmt("[BaseSdk] RequestSubscribeStates 不支持！触发失败回调 requestNew：{0}", {of(requestNew)}));
    Call(complete, false, std::vector<SubscribeState>{});
}

void BaseSdk::Gift(const std::string& giftCode) {
    say("[BaseSdk] Gift 不支持！ giftCode:" + giftCode);
}

bool BaseSdk::CanGift() {
    say("[BaseSdk] CanGift 不支持！ 返回false");
    return false;
}

void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                       EventLevel level) {
    say(eventLine(eventName, field, value, level));
}

void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level) {
    say(eventLine(eventName, field, of(value), level));
}

void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, float value,
                       EventLevel level) {
    say(eventLine(eventName, field, of(value), level));
}

// With the debug log off, this costs one flag test. The check has to surround the whole fmt call,
// because its arguments, including the JSON text of keyValues, are built before say gets the
// chance to drop the line.
void BaseSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                       const std::vector<SdkValue>& keyValues) {
    if (verbose()) {
        say(fmt("[BaseSdk] DoEventMultipleWithLevel  未实现！  eventName：{0}  level:{1} keyValues:{2}",
                {eventName, of(level), ZJson::ToJson(keyValues)}));
    }
}

void BaseSdk::DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>& keyValues) {
    if (verbose()) {
        say("[BaseSdk] DoEventMultiple  未实现！  eventName：" + eventName +
            " keyValues:" + ZJson::ToJson(keyValues));
    }
}

// Neither DoEventMultiple overload forwards to the other, so a channel that sends events has to
// override both, or events given in the other form will stop at the log.
void BaseSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    if (verbose()) {
        say(fmt("[BaseSdk] DoEventMultiple  未实现！  eventName：{0} items:{1} level:{2}",
                {eventName, ZJson::ToJson(items), of(level)}));
    }
}

// The two SetUserProperty forms are also independent of each other: one takes a flat list of
// values, the other KVItems, and each writes its own log line.
void BaseSdk::SetUserProperty(const std::vector<SdkValue>& data) {
    if (verbose()) {
        say("[BaseSdk] SetUserProperty  未实现！  data：" + ZJson::ToJson(data) + " ");
    }
}

void BaseSdk::SetUserProperty(const KVItems& items) {
    if (verbose()) {
        say("[BaseSdk] SetUserProperty  未实现！  items：" + ZJson::ToJson(items) + " ");
    }
}

void BaseSdk::TrackUserProperty(const KVItems& items) {
    if (verbose()) {
        say("[BaseSdk] TrackUserProperty  未实现！  items：" + ZJson::ToJson(items));
    }
}

void BaseSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    if (verbose()) {
        say(fmt("[BaseSdk] Track  未实现！ eventName：{0} items：{1} level：{2}",
                {eventName, ZJson::ToJson(items), of(level)}));
    }
}

// The event is an enum value here, not free text as in Track, so it goes through of() before it
// can enter the line.
void BaseSdk::TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level) {
    if (verbose()) {
        say(fmt("[BaseSdk] TrackSpecial  未实现！ eventName：{0} items：{1} level：{2}",
                {of(eventName), ZJson::ToJson(items), of(level)}));
    }
}

// Reports failure as the code -1 with a readable message. success is left unnamed and does not
// run.
void BaseSdk::Share(const KVItems& dictionary, Callback, CallbackOf<int, const std::string&> fail) {
    say("[BaseSdk] Share  不支持！ dictionary：" + ZJson::ToJson(dictionary));
    Call(fail, -1, "不支持分享");
}

// The result callback does not run here, nor do the success callbacks of ShareAppWithQuery and
// ShareAppWithTask. Code that waits for the end of a share needs a channel that overrides these.
void BaseSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                       Callback) {
    say("[BaseSdk] ShareApp  不支持！ title：" + title + " imageUrl：" + imageUrl +
        " imageUrlId:" + imageUrlId);
}

// The style is not remembered: a later ShareApp on this default sees only its own arguments.
void BaseSdk::SetShareStyle(const std::string& title, const std::string& imageUrl,
                            const std::string& imageUrlId) {
    say("[BaseSdk] SetShareStyle  不支持！ title：" + title + " imageUrl：" + imageUrl +
        " imageUrlId:" + imageUrlId);
}

void BaseSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl,
                                const std::string& imageUrlId, const std::string& query, Callback) {
    say("[BaseSdk] ShareAppWithQuery  不支持！ title：" + title + " imageUrl：" + imageUrl +
        " imageUrlId:" + imageUrlId + " query:" + query);
}

void BaseSdk::ShareAppWithTask(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&, Callback) {
    say("[BaseSdk] ShareAppWithTask  不支持！");
}

// Returns a real SimpleWXClubBtn and never null, so game code can hold and use the button without
// a special case for channels that lack one. The caller owns it. The position, size and image
// reach only the log.
std::unique_ptr<IWXClubBtn> BaseSdk::CreateWXClubButton(int left, int top, int width, int height,
                                                        const std::string& imageUrl) {
    say(fmt("[BaseSdk] CreateWXClubButton  不支持！返回模拟按钮 left：{0} top：{1} width:{2} height：{3} "
            "imageUrl：{4}",
            {of(left), of(top), of(width), of(height), imageUrl}));
    return std::make_unique<SimpleWXClubBtn>();
}

void BaseSdk::GetWxClubData(const std::vector<std::pair<std::int64_t, std::string>>&,
                            CallbackOf<const std::vector<GameClubDataByType>&>, TextCallback fail) {
    say("[BaseSdk] GetWxClubData  不支持！默认触发失败回调");
    Call(fail, "no support");
}

// The task details are logged before fail runs, so the line stands ahead of anything the callback
// itself logs.
void BaseSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                              Callback, TextCallback fail) {
    say("[BaseSdk] UploadShareTask  不支持！默认触发失败回调 taskId:" + taskId + " fromUid:" + fromUid +
        ",ext:" + ext + " ");
    Call(fail, "not support");
}

void BaseSdk::GetShareTaskDetail(const std::string& taskId,
                                 CallbackOf<const std::vector<ShareTaskDetailInfo>&>, TextCallback fail) {
    say("[BaseSdk] GetShareTaskDetail,taskId:" + taskId + "  不支持！ 默认触发失败回调");
    Call(fail, "not support");
}

void BaseSdk::GetRankData(const RankData&, CallbackOf<const std::vector<RankResponseInfo>&>,
                          TextCallback fail) {
    say("[BaseSdk] GetRankData 不支持！ 默认触发失败回调");
    Call(fail, "no support");
}

void BaseSdk::UploadUserRankData(const UpScore&, Callback, TextCallback fail) {
    say("[BaseSdk] UploadUserRankData, 不支持！ 默认触发失败回调");
    Call(fail, "no support");
}

// There is one callback and no failure path, so complete runs with an empty string. The caller
// gets its answer and can go on with built-in settings.
void BaseSdk::RequestRemoteConfig(TextCallback complete) {
    say("[BaseSdk] RequestRemoteConfig  不支持！ 返回空");
    Call(complete, std::string());
}

// Logs the request, then passes it to the client unchanged. Redaction works on copies, so the real
// URL, body and headers are what is sent. For a body of 2048 bytes the log shows <2048 bytes>.
void BaseSdk::HttpPost(const std::string& url, const std::string& data,
                       CallbackOf<const HttpPostSuccessResult&> success, TextCallback fail,
                       const Header& header, int timeOut) {
    // The body may carry personal data and the headers credentials: only its size and
    // the redacted headers reach the log.
    say(fmt("[BaseSdk] HttpPost url:{0} data:{1}  header:{2}",
            {RedactedUrl(url), "<" + std::to_string(data.size()) + " bytes>", RedactedHeader(header)}));
    // Both callbacks are moved into the client, so they must not be used after this line. The log
    // call stands before it and touches neither.
    HttpClient().Post(url, data, std::move(success), std::move(fail), header, timeOut);
}

// Follows the same path as HttpPost without a body. Parameters of a GET travel in the query
// string, so RedactedUrl is what keeps a token parameter out of this line.
void BaseSdk::HttpGet(const std::string& url, CallbackOf<const HttpGetSuccessResult&> success,
                      TextCallback fail, const Header& header, int timeOut) {
    say(fmt("[BaseSdk] HttpGet url:{0} header:{1}", {RedactedUrl(url), RedactedHeader(header)}));
    HttpClient().Get(url, std::move(success), std::move(fail), header, timeOut);
}

// The unnamed flag is blocksRaycasts, which has no effect in this default. The number returned is
// the one ToastGUI gives for the toast.
int BaseSdk::ShowToast(const std::string& text, bool, float duration) {
    say(fmt("[BaseSdk] ShowToast text:{0} duration:{1}", {text, of(duration)}));
    return ToastGUI::Instance().ShowToast(text, duration);
}

// Reports success although no archive exists, so start-up code that waits for this step can
// continue. The failure appears later, when CloudArchive_GetKeys or CloudArchive_GetData is
// called.
void BaseSdk::CloudArchive_Initialize(Callback success, TextCallback) {
    say("[BaseSdk] CloudArchive_Initialize  默认初始化成功！");
    Call(success);
}

void BaseSdk::CloudArchive_GetKeys(CallbackOf<const CloudArchiveGetKeysResult&>, TextCallback fail) {
    say("[BaseSdk] CloudArchive_GetKeys  不支持！触发失败回调");
    Call(fail, "no support");
}

void BaseSdk::CloudArchive_GetData(const std::string& key, CallbackOf<const CloudArchiveGetDateResult&>,
                                   TextCallback fail) {
    say("[BaseSdk] CloudArchive_GetData 不支持！ key:" + key + " 触发失败回调");
    Call(fail, "no support");
}

// Nothing is stored and there is no callback to say so. A later CloudArchive_GetData for the same
// key still fails.
void BaseSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content) {
    say(fmt("[BaseSdk] CloudArchive_SetData 不支持！ key:{0} version:{1} content:{2}",
            {key, of(version), content}));
}

void BaseSdk::CloudArchive_UploadSync() {
    say("[BaseSdk] CloudArchive_UploadSync 不支持！");
}

bool BaseSdk::IsSeaApp() {
    const bool sea = CommonTool::IsSeaApp();
    say(fmt("[BaseSdk] IsSeaApp flag = {0}", {of(sea)}));
    return sea;
}

// Both callbacks are handed over to HttpApi, which decides when they run; nothing is reported from
// here. The callbacks are moved and so are gone from this scope after the call.
void BaseSdk::GetNTP(CallbackOf<std::int64_t> success, TextCallback fail) {
    say("[BaseSdk] GetNTP");
    HttpApi::GetNTP(std::move(success), std::move(fail));
}

// Adds the log line and leaves the work to LookUpIp. Because LookUpIp is static, a channel can use
// the lookup with its own logging and without going through this virtual method.
void BaseSdk::GetIp(TextCallback success, TextCallback fail) {
    say("[BaseSdk] GetIp");
    LookUpIp(std::move(success), std::move(fail));
}

void BaseSdk::LookUpIp(TextCallback success, TextCallback fail) {
    HttpApi::GetIp([success = std::move(success)](
                       const std::string& ip) { Call(success, ip.empty() ? "127.0.0.1" : ip); },
                   std::move(fail));
}

bool BaseSdk::HasMoreGame() {
    say("[BaseSdk] HasMoreGame 不支持，返回false");
    return false;
}

void BaseSdk::OpenMoreGame() {
    say("[BaseSdk] OpenMoreGame 默认不实现");
}

bool BaseSdk::GetSpecialGameSwitch() {
    say("[BaseSdk] GetSpecialGameSwitch 不支持,返回false");
    return false;
}

bool BaseSdk::IsEnterFromSidebar() {
    say("[BaseSdk] IsEnterFromSidebar 不支持,返回false");
    return false;
}

bool BaseSdk::IsSupportSidebar() {
    say("[BaseSdk] IsSupportSidebar 不支持,返回false");
    return false;
}

void BaseSdk::NavigateToSidebar(Callback, TextCallback fail) {
    say("[BaseSdk] NavigateToSidebar 不支持，触发失败回调");
    Call(fail, "not support");
}

void BaseSdk::SkipSubscribePage() {
    say("[BaseSdk] SkipSubscribePage 空实现");
}

// GetAndroidAssetsFiles is virtual, so a channel that overrides the listing gets its bundle names
// through here without overriding this method.
std::vector<std::string> BaseSdk::GetAAAndroidBundleFiles() {
    return BundleFileNames(GetAndroidAssetsFiles("aa/Android"));
}

// Reduces entries to file names, keeps those ending in .bundle and drops repeats, in order of
// first appearance. For example a/x.bundle, b/x.bundle and a/x.manifest give the single name
// x.bundle: the folder is lost, so equal names from two folders count as one.
std::vector<std::string> BaseSdk::BundleFileNames(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    const std::string suffix = ".bundle";
    for (const auto& entry : entries) {
        const std::size_t slash = entry.find_last_of('/');
        // An entry without a slash is already a bare name. An entry that ends in a slash gives an
        // empty name, which the length test below rejects.
        const std::string name = slash == std::string::npos ? entry : entry.substr(slash + 1);
        // The length test must come first. Sizes are unsigned, so for x.js the subtraction 4 - 7
        // would wrap to a huge position and compare would throw std::out_of_range.
        const bool bundle = name.size() >= suffix.size() &&
                            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        // insert reports true only for a name not seen before. The set does the duplicate test,
        // while the vector keeps the order that a set would lose.
        if (bundle && seen.insert(name).second) {
            out.push_back(name);
        }
    }
    return out;
}

std::vector<std::string> BaseSdk::GetAndroidAssetsFiles(const std::string&) {
    // The package's asset listing is Java's; this desktop build has no Android side.
    return {};
}

void BaseSdk::ShowPrivacy() {
    say("[BaseSdk] ShowPrivacy 空实现!");
}

bool BaseSdk::IsEURegion() {
    say("[BaseSdk] IsEURegion 不支持! 默认返回false");
    return false;
}

// onDataReceived does not run here, so a caller needs its own fallback when the channel has no
// game JSON.
void BaseSdk::GetGameJson(const std::string&, TextCallback) {
    say("[BaseSdk] GetGameJson 空实现!");
}

bool BaseSdk::IsSupportPrivacyBtn() {
    say("[BaseSdk] IsSupportPrivacyBtn 不支持! 默认返回false");
    return false;
}

void BaseSdk::OpenWifiSettings() {
    say("[BaseSdk] OpenWifiSettings 空实现!");
}

void BaseSdk::OpenPhoneSettings() {
    say("[BaseSdk] OpenPhoneSettings 空实现!");
}

void BaseSdk::PhoneVibrate(const std::string&) {
    say("[BaseSdk] Vibrate 空实现!");
}

void BaseSdk::GetFeatureWhitelist(CallbackOf<const std::vector<std::string>&>, Callback fail) {
    say("[BaseSdk] GetFeatureWhitelist 空实现!");
    Call(fail);
}

// action serves both outcomes. Its false flag marks the failure, and the text says which call had
// no implementation; ShowImRankList answers in the same way.
void BaseSdk::SetImRankData(const ImRankData&, CallbackOf<bool, const std::string&> action) {
    say("[BaseSdk] SetImRankData 空实现!");
    Call(action, false, "SetImRankData 空实现!");
}

void BaseSdk::ShowImRankList(const ImRankListInfo&, CallbackOf<bool, const std::string&> action) {
    say("[BaseSdk] ShowImRankList 空实现!");
    Call(action, false, "ShowImRankList 空实现!");
}

// There is no failure callback, so action runs once with two empty strings. Callers have to test
// for empty text before using either as a result.
void BaseSdk::RequestAssetDelivery(const std::string&,
                                   CallbackOf<const std::string&, const std::string&> action) {
    say("[BaseSdk] RequestAssetDelivery 空实现!");
    Call(action, std::string(), std::string());
}

std::string BaseSdk::GetAssetPath(const std::string&) {
    say("[BaseSdk] GetAssetPath 空实现!");
    return {};
}

void BaseSdk::RemovePack(const std::string&) {
    say("[BaseSdk] RemovePack 空实现!");
}

void BaseSdk::CancelPack(const std::string&) {
    say("[BaseSdk] CancelPack 空实现!");
}

// Uses the device identifier in place of an advertising id, so the result is not an id issued by
// an advertising service.
DeviceInfo BaseSdk::GetDeviceInfo() {
    const std::string& id = engine::Application::deviceUniqueIdentifier();
    say("[BaseSdk] GetDeviceInfo 默认GAID为设备唯一标识：" + id);
    DeviceInfo info;
    // The record has two fields that differ only in case. Both get the same value, so a reader of
    // either one sees the identifier.
    info.GAID = id;
    info.gaid = id;
    return info;
}

void BaseSdk::GetSubsidyInfo(CallbackOf<const SubsidyInfoResult&>, TextCallback fail) {
    say("[BaseSdk] GetSubsidyInfo 空实现!");
    Call(fail, "not support");
}

// Passes on the engine's current safe area. It is read on each call, so the result reflects the
// screen at that moment.
engine::SafeArea BaseSdk::GetSafeArea() {
    const engine::SafeArea area = engine::Screen::safeArea();
    say(fmt("[BaseSdk] GetSafeArea={0}", {"(x:" + of(area.x) + ", y:" + of(area.y) + ", width:" +
                                          of(area.width) + ", height:" + of(area.height) + ")"}));
    return area;
}

void BaseSdk::ShowRewardInters(const std::string& sceneName, Callback, Callback fail) {
    say("[BaseSdk] ShowRewardInters 空实现！sceneName：" + sceneName + " 触发失败回调");
    Call(fail);
}

bool BaseSdk::HasRewardInters() {
    say("[BaseSdk] HasRewardInters 默认返回:false");
    return false;
}

// Answers through the single callback with LoginNot and a message. LoadSnapshot and SaveSnapshot
// give the same code, so one not-logged-in branch in the caller covers all three.
void BaseSdk::LoginGooglePlayGame(CallbackOf<const LoginGooglePlayGameResult&> callback) {
    say("[BaseSdk] LoginGooglePlayGame 空实现 触发失败回调");
    LoginGooglePlayGameResult result;
    result.code = GooglePlayGameCode::LoginNot;
    result.failMsg = "login no pass";
    Call(callback, result);
}

void BaseSdk::LoadSnapshot(CallbackOf<const LoadSnapshotResult&> callback) {
    say("[BaseSdk] LoadSnapshot 空实现 触发失败回调");
    LoadSnapshotResult result;
    result.code = GooglePlayGameCode::LoginNot;
    result.failMsg = "login no pass";
    Call(callback, result);
}

// The snapshot data is ignored, and the LoginNot answer tells the caller that it was not saved.
void BaseSdk::SaveSnapshot(const std::string&, CallbackOf<const SaveSnapshotResult&> callback) {
    say("[BaseSdk] SaveSnapshot 空实现 触发失败回调");
    SaveSnapshotResult result;
    result.code = GooglePlayGameCode::LoginNot;
    result.failMsg = "login no pass";
    Call(callback, result);
}

void BaseSdk::SubmitScore(const std::string&, std::int64_t) {
    say("[BaseSdk] SubmitScore 空实现");
}

void BaseSdk::ShowLeaderboard(const std::string&) {
    say("[BaseSdk] ShowLeaderboard 空实现");
}

// The callback does not run here, nor does the one in LoadTopScores, so a score panel must not
// block until one arrives.
void BaseSdk::LoadCurrentPlayerLeaderboardScore(const std::string&, LeaderboardTimeSpan,
                                                LeaderboardCollection,
                                                CallbackOf<const CurrentPlayerLeaderboardScoreLoadResult&>) {
    say("[BaseSdk] LoadCurrentPlayerLeaderboardScore 空实现");
}

void BaseSdk::LoadTopScores(const std::string&, LeaderboardTimeSpan, LeaderboardCollection, int, bool,
                            CallbackOf<const TopScoresLoadResult&>) {
    say("[BaseSdk] LoadTopScores 空实现");
}

void BaseSdk::ShowAchievements() {
    say("[BaseSdk] ShowAchievements 空实现");
}

void BaseSdk::UnlockAchievement(const std::string&) {
    say("[BaseSdk] UnlockAchievement 空实现");
}

void BaseSdk::IncrementAchievement(const std::string&, int) {
    say("[BaseSdk] IncrementAchievement 空实现");
}

bool BaseSdk::IsRequirePushPermission() {
    say("[BaseSdk] IsRequirePushPermission 空实现");
    return false;
}

void BaseSdk::OpenPush() {
    say("[BaseSdk] OpenPush 空实现");
}

std::string BaseSdk::GetPushRewardMessage(const std::string&) {
    say("[BaseSdk] GetPushRewardMessage 空实现");
    return {};
}

std::vector<CrossInfo> BaseSdk::GetCrossList(const std::string&, int) {
    say("[BaseSdk] GetCrossList 空实现");
    return {};
}

void BaseSdk::CrossAction(CrossActionType, const CrossInfo&, const std::string&) {
    say("[BaseSdk] CrossAction 空实现");
}

std::string BaseSdk::GetCrossRewardMessage(const std::string&) {
    say("[BaseSdk] GetCrossRewardMessage 空实现");
    return {};
}

bool BaseSdk::IsAvailableNewVersion() {
    say("[BaseSdk] IsAvailableNewVersion 空实现");
    return false;
}

void BaseSdk::StartUpdateNewVersion() {
    say("[BaseSdk] StartUpdateNewVersion 空实现");
}

// Neither callback runs; the template ids go to the log as a JSON list and nothing is requested.
void BaseSdk::RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                      CallbackOf<const std::map<std::string, std::string>&>,
                                      CallbackOf<int, const std::string&>) {
    say(fmt("[BaseSdk] RequestSubscribeMessage 空实现 tmplIds={0}", {json(tmplIds)}));
}

// Writes the headers as one JSON object with credential values replaced by ***. Names stay
// visible, so the log still shows that a credential was sent: Accept: text and X-Token: abc become
// {"Accept":"text","X-Token":"***"}.
std::string BaseSdk::RedactedHeader(const Header& header) {
    ZJson::Json out = ZJson::Json::object();
    for (const auto& [name, value] : header) {
        out[name] = isSecretName(name) ? std::string("***") : value;
    }
    return out.dump();
}

// Masks credential values in the query string and copies the rest as it stands. For
// /p?a=1&Token=xyz&b the passes handle a=1, Token=xyz and b, and the result is /p?a=1&Token=***&b.
// The original spelling of each name is kept.
std::string BaseSdk::RedactedUrl(const std::string& url) {
    const std::size_t query = url.find('?');
    if (query == std::string::npos) {
        return url;
    }
    // The copied prefix includes the question mark, so the loop only has to add the pairs and the
    // separators between them.
    std::string out = url.substr(0, query + 1);
    std::size_t start = query + 1;
    // start may equal url.size(), as it does for a URL ending in a question mark; substr then
    // gives an empty pair and the pass adds nothing. One position further would make substr throw,
    // and this condition ends the loop before that.
    while (start <= url.size()) {
        std::size_t end = url.find('&', start);
        if (end == std::string::npos) {
            end = url.size();
        }
        const std::string pair = url.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        // When there is no equals sign, eq is npos and the name is the whole pair, which is valid
        // for substr.
        const std::string name = pair.substr(0, eq);
        // A pair is masked only if it has an equals sign, so a bare word such as token stays as it
        // is. Masking drops everything after the first equals sign, so token=a=b becomes
        // token=***.
        out += eq != std::string::npos && isSecretName(name) ? name + "=***" : pair;
        // Adds a separator only where the URL had one. After the last pair end equals url.size(),
        // so no extra ampersand appears.
        if (end < url.size()) {
            out += '&';
        }
        // Steps over the separator. After the last pair this is url.size() + 1, which ends the
        // loop.
        start = end + 1;
    }
    return out;
}

} // namespace Zenpa

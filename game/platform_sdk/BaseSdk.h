/*
 * Lets game code talk to one SDK object whatever the channel, through virtual calls that a derived
 * channel may replace. A channel must supply InitSdk and the protected OnCreate(); the other
 * virtual operations have default bodies. Start-up goes through the public OnCreate(listener),
 * which keeps the listener and then runs the channel's own start. Results come back as return
 * values or through callbacks taken by value, so a channel may keep a callback for a later answer.
 * The static helpers near the end need no object and behave the same on every channel.
 */
#pragma once

#include "engine/core/Screen.h"
#include "game/platform_sdk/BaskSdkListener.h"
#include "game/platform_sdk/IWXClubBtn.h"
#include "game/platform_sdk/KVItems.h"
#include "game/platform_sdk/SdkEnums.h"
#include "game/platform_sdk/SdkObject.h"
#include "game/platform_sdk/SdkRecords.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zenpa {

class ZHttpClient;

// The contract of a distribution channel. Every operation but the two life-cycle ones
// answers as a channel without the feature: one debug line, then false, 0, "", an empty
// list or the failure callback, all before it returns. A channel overrides what its
// platform offers. Keep the order of the operations: the channels mirror it.
class BaseSdk : public SdkObject {
public:
    using Callback = std::function<void()>;
    // The type list becomes the parameter list: CallbackOf<int, const std::string&> is a function
    // taking a code and a text. Arguments passed by reference may be temporaries that end with the
    // call, so a callback that needs one later must copy it.
    template <class... T> using CallbackOf = std::function<void(T...)>;
    using TextCallback = CallbackOf<const std::string&>;
    using Header = std::map<std::string, std::string>;
    using RequestProductInfoResult = std::function<void(bool, const std::vector<ProductInfo>&)>;
    using RequestSubscribeStatesResult = std::function<void(bool, const std::vector<SubscribeState>&)>;

    // override compiles only because the destructor of SdkObject is virtual, so deleting a channel
    // through a base pointer also destroys the channel's own members.
    ~BaseSdk() override = default;

    // Called once by the facade right after construction.
    void OnCreate(std::shared_ptr<BaskSdkListener> sdkListener);
    // Null until OnCreate(listener) has run. The reference is to the member itself, so it is valid
    // only while this object lives; copy the shared_ptr to keep the listener longer.
    const std::shared_ptr<BaskSdkListener>& SdkListener() const { return sdkListener_; }
    // Not virtual: a channel changes how requests are made by overriding HttpPost and HttpGet, not
    // by replacing the client here.
    ZHttpClient& HttpClient();

    // Life cycle and login.
    virtual void InitSdk(Callback success, Callback fail) = 0;
    // The callbacks differ in shape from Login: success receives two strings here and nothing
    // there, so the two cannot share one handler.
    virtual void LoginGoogle(CallbackOf<const std::string&, const std::string&> success, Callback fail);
    virtual void Login(Callback success, Callback fail);

    // Advertising.
    virtual void ShowVideo(const std::string& sceneName, Callback success, Callback fail);
    // The Has and Get...Flag queries tell the game whether the matching Show call is worth making.
    // Override a query together with its Show and Hide methods, so that the answer and the
    // behaviour agree.
    virtual bool HasVideo();
    virtual bool IsClickTriggerVideo();
    virtual bool HasInters();
    virtual void ShowInters(const std::string& scene, Callback onClose);
    // Differs from ShowInters by reporting both the start and the end. An override should run
    // onShow before onClose, as the default does, and should still run onClose when no advert
    // appears.
    virtual void ShowInterstitial(const std::string& sceneName, Callback onShow, Callback onClose);
    virtual void ShowBanner(BannerType bannerType);
    virtual void HideBanner();
    virtual bool HasBigNative();
    virtual void HideBigNative();
    virtual void ShowBigNative(const std::string& scene);
    virtual bool HasNative();
    virtual void ShowNativeAd(const std::string& scene);
    virtual void HideNative();
    virtual void ShowFloatIconAd(float posX, float posY);
    virtual void HideFloatIcon();
    virtual bool GetTemplateAdFlag();
    virtual void ShowTemplateAd(const std::string& scene);
    virtual void HideTemplateAd();
    virtual bool GetNativeIconFlag();
    virtual void ShowNativeIcon(const std::string& scene, float spx, float spy);
    virtual void HideNativeIcon();
    virtual bool GetNativeIcon2Flag();
    virtual void ShowNativeIcon2(const std::string& scene, float spx, float spy);
    virtual void HideNativeIcon2();
    virtual bool GetBlockFlag();
    virtual void ShowBlock(const std::string& scene);
    virtual void HideBlock();
    virtual bool GetPatchAdFlag();
    virtual void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                             float widthNormalize, float heightNormalize);
    virtual void HidePatchAd();

    // Exit and channel.
    virtual bool IsSupportExitRetention();
    virtual void PopUpExitRetention();
    // Defaults to true, so a channel that must not offer an exit has to override this and not just
    // leave Exit alone.
    virtual bool HasExit();
    virtual void Exit();
    // Defaults to Unknown, so each channel whose name matters to callers has to override it.
    virtual ChannelName GetChannelName();
    virtual bool HasGameCounsel();

    // Review and store.
    virtual void OpenReview();
    virtual void OpenNativeReview();
    virtual void OpenStore(const std::string& pkm);

    // Device facts.
    virtual std::string GetNetWorkCountryIso();
    virtual DeviceType GetDeviceType();
    // NO is the only definite answer of the default. A channel that can tell the kinds of network
    // apart overrides this to return something more exact than UnKnown.
    virtual NetworkType GetNetworkType();
    // The default is the device identifier, not an account id. A channel with real accounts should
    // override GetSdkUID as well, since the two methods do not call each other.
    virtual std::string GetSDKUserID();
    virtual std::string GetSdkUID();
    virtual std::string GetSDKUserPicUrl();
    virtual std::string GetDeviceUniqueID();
    virtual glm::vec2 GetMiniGameScreenSize();

    // Screen recording.
    virtual bool CanRecord();
    virtual bool StartRecord();
    virtual bool StopRecord();
    virtual float GetRecordDuration();
    virtual bool CanShareRecord();
    // fail receives a text while cancel receives nothing, so a player who backs out can be told
    // apart from an error.
    virtual void ShareRecord(Callback success, TextCallback fail, Callback cancel, const std::string& title,
                             const std::vector<std::string>& topics);
    virtual void ClearRecord();

    // Customer service, shortcut and common use.
    virtual void OpenCustomerServiceConversation(Callback success, Callback fail);
    virtual bool HasCustomerServiceConversation();
    virtual void OpenCustomerService(Callback success, Callback fail);
    virtual bool HasCustomerService();
    virtual bool IsSupportShortcut();
    virtual void CreateShortcut(Callback success, Callback fail);
    virtual bool IsSupportCommonUse();
    virtual void AddCommonUse(Callback success, Callback fail);

    // Payment, products and gifts.
    virtual void Pay(int price, const std::string& productId, const std::string& productName,
                     const std::string& productDesc);
    // The failure callback takes a text here, unlike the plain Callback of neighbouring operations
    // such as CreateShortcut.
    virtual void RestoreCompletedPayInfo(Callback success, TextCallback fail);
    // The callback's flag reports success and the list holds the products. An override should run
    // it once for either outcome, as the default does, because there is no separate failure
    // callback.
    virtual void RequestProductInfo(RequestProductInfoResult complete);
    virtual void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew);
    virtual void Gift(const std::string& giftCode);
    virtual bool CanGift();

    // Analytics.
    virtual void DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                          EventLevel level);
    // A channel that overrides one DotEvent hides the other two for calls made through its own
    // type, unless it adds a using declaration. Calls through BaseSdk still see all three.
    virtual void DotEvent(const std::string& eventName, const std::string& field, int value,
                          EventLevel level);
    // A double argument does not compile, because its conversions to int and to float rank
    // equally; write 1.5f to reach this overload. A bool goes to the int overload by promotion.
    virtual void DotEvent(const std::string& eventName, const std::string& field, float value,
                          EventLevel level);
    // The level stands before the values here, but after the items in the KVItems form of
    // DoEventMultiple.
    virtual void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                          const std::vector<SdkValue>& keyValues);
    // This form carries no level, so an override has to choose one itself if its platform needs
    // it.
    virtual void DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>& keyValues);
    virtual void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    virtual void SetUserProperty(const std::vector<SdkValue>& data);
    virtual void SetUserProperty(const KVItems& items);
    virtual void TrackUserProperty(const KVItems& items);
    virtual void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    virtual void TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level);

    // Sharing, game club and ranking.
    virtual void Share(const KVItems& dictionary, Callback success, CallbackOf<int, const std::string&> fail);
    // imageUrl and imageUrlId are separate arguments, and the default logs both without choosing
    // between them. Which one counts is for the channel to decide.
    virtual void ShareApp(const std::string& title, const std::string& imageUrl,
                          const std::string& imageUrlId, Callback result);
    virtual void SetShareStyle(const std::string& title, const std::string& imageUrl,
                               const std::string& imageUrlId);
    virtual void ShareAppWithQuery(const std::string& title, const std::string& imageUrl,
                                   const std::string& imageUrlId, const std::string& query, Callback success);
    // Five strings in a row share one type, so swapped arguments compile without a warning. Check
    // the order title, imageUrl, imageUrlId, taskId, ext at each call.
    virtual void ShareAppWithTask(const std::string& title, const std::string& imageUrl,
                                  const std::string& imageUrlId, const std::string& taskId,
                                  const std::string& ext, Callback success);
    // The caller owns the button and it goes away with the returned pointer. An override should
    // return an object even when it cannot show a button, because the default never returns null.
    virtual std::unique_ptr<IWXClubBtn> CreateWXClubButton(int left, int top, int width, int height,
                                                           const std::string& imageUrl);
    virtual void GetWxClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                               CallbackOf<const std::vector<GameClubDataByType>&> success, TextCallback fail);
    virtual void UploadShareTask(const std::string& taskId, const std::string& fromUid,
                                 const std::string& ext, Callback success, TextCallback fail);
    virtual void GetShareTaskDetail(const std::string& taskId,
                                    CallbackOf<const std::vector<ShareTaskDetailInfo>&> success,
                                    TextCallback fail);
    virtual void GetRankData(const RankData& rankData,
                             CallbackOf<const std::vector<RankResponseInfo>&> success, TextCallback fail);
    virtual void UploadUserRankData(const UpScore& upScore, Callback success, TextCallback fail);

    // Remote configuration, HTTP and toast.
    virtual void RequestRemoteConfig(TextCallback complete);
    // An override that logs the request should use RedactedUrl and RedactedHeader as the default
    // does, and should leave the body out of the log. header and timeOut have no default values,
    // so each caller passes both.
    virtual void HttpPost(const std::string& url, const std::string& data,
                          CallbackOf<const HttpPostSuccessResult&> success, TextCallback fail,
                          const Header& header, int timeOut);
    virtual void HttpGet(const std::string& url, CallbackOf<const HttpGetSuccessResult&> success,
                         TextCallback fail, const Header& header, int timeOut);
    virtual int ShowToast(const std::string& text, bool blocksRaycasts, float duration);

    // Cloud archive.
    virtual void CloudArchive_Initialize(Callback success, TextCallback fail);
    // An override of the archive operations should cover the whole group. With only some replaced,
    // Initialize could report success while reads fail or writes go nowhere.
    virtual void CloudArchive_GetKeys(CallbackOf<const CloudArchiveGetKeysResult&> success,
                                      TextCallback fail);
    virtual void CloudArchive_GetData(const std::string& key,
                                      CallbackOf<const CloudArchiveGetDateResult&> success,
                                      TextCallback fail);
    virtual void CloudArchive_SetData(const std::string& key, std::int64_t version,
                                      const std::string& content);
    virtual void CloudArchive_UploadSync();

    // Region, server time and address.
    virtual bool IsSeaApp();
    // The time arrives as a 64-bit integer through success and not as a return value, so callers
    // must be ready for an answer after this call has returned.
    virtual void GetNTP(CallbackOf<std::int64_t> success, TextCallback fail);
    virtual void GetIp(TextCallback success, TextCallback fail);

    // More games, sidebar and subscription page.
    virtual bool HasMoreGame();
    virtual void OpenMoreGame();
    virtual bool GetSpecialGameSwitch();
    virtual bool IsEnterFromSidebar();
    virtual bool IsSupportSidebar();
    virtual void NavigateToSidebar(Callback success, TextCallback fail);
    virtual void SkipSubscribePage();

    // Android asset files.
    virtual std::vector<std::string> GetAAAndroidBundleFiles();
    // Overriding this alone is enough to make GetAAAndroidBundleFiles return names, because that
    // method filters what this one lists for aa/Android. Entries may include folders; the filter
    // keeps only the part after the last slash.
    virtual std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);

    // Privacy, settings, vibration, rank lists, asset delivery, device, subsidy, safe area.
    virtual void ShowPrivacy();
    virtual bool IsEURegion();
    virtual void GetGameJson(const std::string& matchVersion, TextCallback onDataReceived);
    virtual bool IsSupportPrivacyBtn();
    virtual void OpenWifiSettings();
    virtual void OpenPhoneSettings();
    virtual void PhoneVibrate(const std::string& type);
    virtual void GetFeatureWhitelist(CallbackOf<const std::vector<std::string>&> success, Callback fail);
    // One callback reports both outcomes through its bool, with the text as explanation.
    // ShowImRankList follows the same form.
    virtual void SetImRankData(const ImRankData& imRankData, CallbackOf<bool, const std::string&> action);
    virtual void ShowImRankList(const ImRankListInfo& imRankListInfo,
                                CallbackOf<bool, const std::string&> action);
    // action has no flag and no failure partner, so an override has to express failure through the
    // two strings. The default leaves both empty.
    virtual void RequestAssetDelivery(const std::string& packName,
                                      CallbackOf<const std::string&, const std::string&> action);
    virtual std::string GetAssetPath(const std::string& packName);
    virtual void RemovePack(const std::string& packName);
    virtual void CancelPack(const std::string& packName);
    virtual DeviceInfo GetDeviceInfo();
    virtual void GetSubsidyInfo(CallbackOf<const SubsidyInfoResult&> success, TextCallback fail);
    virtual engine::SafeArea GetSafeArea();

    // Reward interstitial.
    virtual void ShowRewardInters(const std::string& sceneName, Callback success, Callback fail);
    // Separate from HasVideo and HasInters: a channel that supports those still answers false here
    // until it overrides this too.
    virtual bool HasRewardInters();

    // Game services.
    virtual void LoginGooglePlayGame(CallbackOf<const LoginGooglePlayGameResult&> callback);
    // The outcome travels inside the result as a code and a message, so one callback is enough.
    // The snapshot operations below use the same form with their own result types.
    virtual void LoadSnapshot(CallbackOf<const LoadSnapshotResult&> callback);
    virtual void SaveSnapshot(const std::string& data, CallbackOf<const SaveSnapshotResult&> callback);
    virtual void SubmitScore(const std::string& leaderboardId, std::int64_t score);
    virtual void ShowLeaderboard(const std::string& leaderboardId);
    virtual void
    LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                      LeaderboardCollection leaderboardCollection,
                                      CallbackOf<const CurrentPlayerLeaderboardScoreLoadResult&> callback);
    // maxResults and forceReload have no effect in the default, so an override has to apply the
    // limit and the reload itself.
    virtual void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                               LeaderboardCollection leaderboardCollection, int maxResults, bool forceReload,
                               CallbackOf<const TopScoresLoadResult&> callback);
    virtual void ShowAchievements();
    virtual void UnlockAchievement(const std::string& achievementId);
    virtual void IncrementAchievement(const std::string& achievementId, int incrementValue);

    // Push, cross promotion, in-app update and subscribe messages.
    virtual bool IsRequirePushPermission();
    virtual void OpenPush();
    virtual std::string GetPushRewardMessage(const std::string& key);
    virtual std::vector<CrossInfo> GetCrossList(const std::string& type, int count);
    virtual void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
    virtual std::string GetCrossRewardMessage(const std::string& key);
    virtual bool IsAvailableNewVersion();
    virtual void StartUpdateNewVersion();
    virtual void RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                         CallbackOf<const std::map<std::string, std::string>&> success,
                                         CallbackOf<int, const std::string&> fail);

    // What the HTTP debug lines may show: header values that are credentials and
    // credential query parameters become "***".
    static std::string RedactedHeader(const Header& header);
    // A URL without a question mark comes back unchanged. Only the query is examined, so a
    // credential must not be placed in the path of a URL that gets logged.
    static std::string RedactedUrl(const std::string& url);
    // The client address lookup, with the loopback address standing in for an empty answer.
    static void LookUpIp(TextCallback success, TextCallback fail);
    // The file names of the asset bundles among an asset folder's entries, each once.
    static std::vector<std::string> BundleFileNames(const std::vector<std::string>& entries);

protected:
    // The channel's own start; the facade's OnCreate(listener) runs it once.
    virtual void OnCreate() = 0;

private:
    // Set by OnCreate(listener) and only read afterwards. Ownership is shared, so the listener
    // lives at least as long as this object holds it.
    std::shared_ptr<BaskSdkListener> sdkListener_;
    ZHttpClient* httpClient_ = nullptr;
};

} // namespace Zenpa

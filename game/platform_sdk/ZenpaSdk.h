/*
 * Gives game code a single typed surface over one BaseSdk object, so callers need not know which
 * channel they run on. A call enters through a member function and goes on to the object held in
 * `_sdk`. An answer returns directly, through a callback passed with the request or, for videos
 * and interstitials, through callbacks kept in fields until the ad reports. News that belongs to
 * no single request is broadcast through static events. Those events, the binding table and the
 * log are static and need no facade reference, while everything else goes through Instance().
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/platform_sdk/AppChannel.h"
#include "game/platform_sdk/BaseSdk.h"
#include "game/platform_sdk/BaskSdkListener.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zenpa {

// Declared but not included, because this header uses both types only through a pointer or a
// reference. A source file that calls their members must include their own headers.
class LocalHostCloudArchiveServer;
class ZHttpClient;

// The one entry point of the platform SDK, on a scene object that outlives scene loads.
// At creation it binds the channel implementation the build's channel names (or the
// fallback DemoSdk) and from then on forwards to it, adding remembered ad callbacks, a
// remote-configuration request that answers exactly once, analytics shortcuts, the
// version code and a debug log that is silent unless switched on.
class ZenpaSdk : public engine::Component {
    ENGINE_COMPONENT(ZenpaSdk)

    using Callback = BaseSdk::Callback;
    using TextCallback = BaseSdk::TextCallback;
    template <class... T> using CallbackOf = BaseSdk::CallbackOf<T...>;

    // One row of the channel table. The class is held as text, so a misspelt name still compiles
    // and can only show up at run time.
    struct SDKBindingItem {
        std::string ClassFullName;
        // Defaults to false, so a row that leaves it out describes a channel without a cloud
        // archive, the case LocalCloudArchive() exists for.
        bool IsSupportCloudArchive = false;
        std::string Abbreviation;
    };

    static constexpr const char* PAY_RESULT_CLASS_NAME = "Zenpa.ZenpaSdkPayResult";
    static constexpr const char* GIFT_RESULT_CLASS_NAME = "Zenpa.ZenpaSdkGiftResult";

    // Creates the facade on first use. Safe from several threads (one facade results) and
    // from inside its own creation (the lock is re-entrant).
    static ZenpaSdk& Instance();
    // Asks without creating. Instance() would build the facade just to answer, which is unwanted
    // in code that runs during shutdown.
    static bool HasInstance();
    static void SetInstanceNull();
    // Forgets the facade and switches the debug log off (tests).
    static void ResetForTests();

    // The channel table in the order it is filled.
    static const std::vector<std::pair<AppChannel, SDKBindingItem>>& Bindings();
    // The pointer result leaves room for a channel that has no row, so test it before reading a
    // field.
    static const SDKBindingItem* FindBinding(AppChannel channel);

    // Static and typed as AppChannel, the key of the binding table. GetChannelName() answers with
    // a different type, ChannelName, and needs the facade.
    static AppChannel Channel();
    // Fixed at false and independent of the log mode, so a branch guarded by it does not run, even
    // with SetLogMode(true).
    static bool IsDevelopment() { return false; }
    // Takes a finished string, so the caller pays for building the text even while the log is off.
    // Guard costly messages with LogMode().
    static void Log(const std::string& text);
    static bool LogMode() { return logMode_; }
    static void SetLogMode(bool on) { logMode_ = on; }
    static bool UserPropertyIsEnable() { return true; }

    // The four events are handed out as mutable references from static functions, so code can
    // subscribe or raise without holding the facade.
    static engine::Event<>& OnVideoRewardSuccessEvent();
    static engine::Event<bool>& OnIOSPauseGameEvent();
    static engine::Event<>& OnCloudArchiveSyncBeginEvent();
    static engine::Event<>& OnCloudArchiveSyncEndEvent();
    // Passes the flag on unchanged: InvokeIOSPauseEvent(true) reaches each subscriber as true. One
    // event serves both pausing and resuming, so handlers must look at the value.
    static void InvokeIOSPauseEvent(bool paused) { OnIOSPauseGameEvent().raise(paused); }
    // Nothing here counts or pairs the two sync events. Two calls raise Begin twice, so the code
    // that reports a begin must also report the matching end.
    static void InvokeOnCloudArchiveSyncBegin() { OnCloudArchiveSyncBeginEvent().raise(); }
    static void InvokeOnCloudArchiveSyncEnd() { OnCloudArchiveSyncEndEvent().raise(); }

    // The bound channel; the operations without a facade form of their own are reached here.
    BaseSdk* Sdk() const { return _sdk.get(); }
    // Returns a reference to the member itself. Copy the shared_ptr if the listener has to stay
    // alive longer than the facade.
    const std::shared_ptr<BaskSdkListener>& SdkListener() const { return _sdkListener; }
    // The local store when the channel has no cloud archive of its own, else null.
    LocalHostCloudArchiveServer* LocalCloudArchive() const;
    // The facade's own HTTP client, for requests made while no channel is bound.
    static ZHttpClient& HttpClient();

    void WaitTo(float seconds, Callback callback);
    void StartDelayedCallback(float delay, Callback callback);

    // Initialisation and account.
    void InitSdk(Callback success, Callback fail);
    void Login(Callback success, Callback fail);
    // Success receives two strings of the same type, told apart only by position, so a handler
    // that swaps them still compiles.
    void LoginGoogle(BaseSdk::CallbackOf<const std::string&, const std::string&> success, Callback fail);

    // Advertising with remembered callbacks.
    void ShowVideo(const std::string& sceneName, Callback success, Callback fail);
    void OnRewardVideoCallBack(bool success);
    void InvokeVideoSuccess();
    void InvokeVideoFail();
    void ShowInters(const std::string& sceneName, Callback onClose);
    // Reports showing as well as closing, where ShowInters reports only closing.
    void ShowInterstitial(const std::string& sceneName, Callback onShow, Callback onClose);
    void OnExtraCallBack(CallBackCode code, const std::string& data);
    bool HasVideo();
    bool HasInters();
    bool HasBigNative();
    bool GetVideoFlag();
    bool GetIntersFlag();
    bool GetBigNativeFlag();
    bool GetRewardIntersFlag();
    void ShowBigNative();
    void ShowBigNative(const std::string& scene);
    void HideBigNative();
    void ShowBanner(BannerType type);
    void HideBanner();
    bool GetNativeFlag();
    void ShowNativeAd(const std::string& scene);
    void HideNative();
    bool GetTemplateAdFlag();
    void ShowTemplateAd(const std::string& scene);
    void HideTemplateAd();
    bool GetPatchAdFlag();
    // The four floats are positional: x and y come first, then width and height. The compiler
    // cannot notice a swapped pair.
    void ShowPatchAd(const std::string& scene, PatchAdType type, float x, float y, float width, float height);
    void HidePatchAd();
    void ShowPrivacy();

    // Analytics and user properties.
    void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    void Track(const std::string& eventName, const std::string& field, const SdkValue& value,
               EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                  EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level);
    // A plain 1.5 is a double and converts equally well to int or float, so the call is ambiguous
    // and does not compile; write 1.5f. A bool promotes to int, so true takes the int overload as
    // 1.
    void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                  const std::vector<SdkValue>& kv);
    // Takes no level, unlike the other event calls; use DoEventMultipleWithLevel when the level
    // matters.
    void DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>& kv);
    void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    // The list is the only input, so the property names as well as their values have to come out
    // of it. The pointer form can also express having no list at all.
    static KVItems ObjectsToKvItems(const std::vector<SdkValue>* keyValues);
    // Accepts a temporary list: it lives until the end of the full expression, so the address
    // passed on stays valid for the whole call. A bare {} does not arrive here. It converts to a
    // null pointer more directly than to a vector, so ObjectsToKvItems({}) picks the pointer
    // overload with null.
    static KVItems ObjectsToKvItems(const std::vector<SdkValue>& keyValues) {
        return ObjectsToKvItems(&keyValues);
    }
    void TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level);
    void TrackUserProperty(const KVItems& items);
    void TrackUserProperty(const std::string& property, const SdkValue& value);
    void SetUserProperty(const std::vector<SdkValue>& keyValues);
    void SetUserProperty(const KVItems& items);

    // Operations with a behaviour of their own.
    void Pay(int price, const std::string& productId, const std::string& productName,
             const std::string& productDesc);
    // The code is text, so comparing two of them with < goes character by character and puts "10"
    // before "9". Convert to numbers before ordering versions.
    std::string GetVersionCode();
    ChannelName GetChannelName();
    bool IsSeaApp();
    std::string GetSDKUserID();
    std::string GetSdkUID();
    std::string GetDeviceUniqueID();
    std::string GetNetWorkCountryIso();
    void OpenReview();
    void OpenNativeReview();
    void OpenStore(const std::string& pkm);
    NetworkType GetNetworkType();
    DeviceType GetDeviceType();
    bool StopRecord();
    void SkipSubscribePage();
    void RequestProductInfo(BaseSdk::RequestProductInfoResult complete);
    void RequestSubscribeStates(BaseSdk::RequestSubscribeStatesResult complete, bool requestNew);
    void RestoreCompletedPayInfo(Callback success, TextCallback fail);
    DeviceInfo GetDeviceInfo();
    glm::vec2 GetMiniGameScreenSize();
    int ShowToast(const std::string& text, bool blocksInput, float duration);
    void GetNTP(BaseSdk::CallbackOf<std::int64_t> success, TextCallback fail);
    void GetIp(TextCallback success, TextCallback fail);
    // `timeOut` is an int, unlike the float seconds of WaitTo and RequestRemoteConfig, so an
    // argument of 2.5 is cut to 2.
    void HttpGet(const std::string& url, BaseSdk::CallbackOf<const HttpGetSuccessResult&> success,
                 TextCallback fail, const BaseSdk::Header& header, int timeOut);
    void HttpPost(const std::string& url, const std::string& data,
                  BaseSdk::CallbackOf<const HttpPostSuccessResult&> success, TextCallback fail,
                  const BaseSdk::Header& header, int timeOut);
    void CloudArchive_Initialize(Callback success, TextCallback fail);
    void CloudArchive_GetKeys(BaseSdk::CallbackOf<const CloudArchiveGetKeysResult&> success,
                              TextCallback fail);
    void CloudArchive_GetData(const std::string& key,
                              BaseSdk::CallbackOf<const CloudArchiveGetDateResult&> success,
                              TextCallback fail);
    // The caller supplies the version and gets no callback, so this call cannot tell it whether
    // the write succeeded. The reading calls above do report success or failure.
    void CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content);
    void CloudArchive_UploadSync();
    std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
    std::vector<std::string> GetAAAndroidBundleFiles();
    void PhoneVibrate(const std::string& type);
    bool HasExit();
    void Exit();
    // The caller owns the button object. Ignoring the result destroys that object at the end of
    // the statement, so keep the pointer for as long as the button is needed.
    std::unique_ptr<IWXClubBtn> CreateWXClubButton(int left, int top, int width, int height,
                                                   const std::string& imageUrl);
    void GetWxClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                       CallbackOf<const std::vector<GameClubDataByType>&> success, TextCallback fail);
    // One value of the player's game-club record each; fails when the club has none.
    void GetWxClubJoinTime(CallbackOf<std::int64_t> success, TextCallback fail);
    void GetWxClubPostLikes(CallbackOf<std::int64_t> success, TextCallback fail);
    void GetWxClubPostsPublished(CallbackOf<std::int64_t> success, TextCallback fail);
    // Copies of a platform's rank answers that outlive the platform's own buffers.
    static std::vector<RankResponseInfo> ConvertToRankData(const std::vector<RankResponseInfo>& answers);
    void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                         Callback success, TextCallback fail);
    void GetShareTaskDetail(const std::string& taskId,
                            CallbackOf<const std::vector<ShareTaskDetailInfo>&> success, TextCallback fail);
    void OpenCustomerServiceConversation(Callback success, Callback fail);
    void OpenCustomerService(Callback success, Callback fail);

    // Forwarded as they stand; without a channel a question answers false, 0 or empty and
    // a command does nothing.
    bool IsClickTriggerVideo();
    void ShowFloatIconAd(float posX, float posY);
    void HideFloatIcon();
    bool GetNativeIconFlag();
    void ShowNativeIcon(const std::string& scene, float spx, float spy);
    void HideNativeIcon();
    bool GetNativeIcon2Flag();
    void ShowNativeIcon2(const std::string& scene, float spx, float spy);
    void HideNativeIcon2();
    bool GetBlockFlag();
    void ShowBlock(const std::string& scene);
    void HideBlock();
    // The callbacks have no field of their own here and travel with the call. Without a channel
    // nothing is run, so neither arrives; a caller that pauses the game until one does must check
    // Sdk() first.
    void ShowRewardInters(const std::string& sceneName, Callback success, Callback fail);
    bool HasRewardInters();
    // False can mean either "no" or "no channel bound". Where the difference matters, check Sdk()
    // before trusting the answer.
    bool IsEURegion();
    bool IsSupportPrivacyBtn();

    bool IsSupportExitRetention();
    void PopUpExitRetention();
    bool HasGameCounsel();
    std::string GetSDKUserPicUrl();
    void OpenWifiSettings();
    void OpenPhoneSettings();
    engine::SafeArea GetSafeArea();
    bool IsAvailableNewVersion();
    void StartUpdateNewVersion();

    bool CanRecord();
    bool StartRecord();
    float GetRecordDuration();
    bool CanShareRecord();
    // Cancelling has a callback of its own beside success and failure, so a caller that waits for
    // the end of sharing must handle all three.
    void ShareRecord(Callback success, TextCallback fail, Callback cancel, const std::string& title,
                     const std::vector<std::string>& topics);
    void ClearRecord();
    void Share(const KVItems& dictionary, Callback success, CallbackOf<int, const std::string&> fail);
    void Share(Callback success, CallbackOf<int, const std::string&> fail);
    void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                  Callback result);
    void ShareApp(const std::string& title, const std::string& imageUrl, Callback result);
    void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
    void ShareAppWithQuery(const std::string& title, const std::string& imageUrl,
                           const std::string& imageUrlId, const std::string& query, Callback success);
    // Five strings in a row, so a wrong order compiles. `taskId` and `ext` follow the same three
    // share fields that ShareAppWithQuery takes.
    void ShareAppWithTask(const std::string& title, const std::string& imageUrl,
                          const std::string& imageUrlId, const std::string& taskId, const std::string& ext,
                          Callback success);

    bool HasCustomerServiceConversation();
    bool HasCustomerService();
    bool IsSupportShortcut();
    void CreateShortcut(Callback success, Callback fail);
    bool IsSupportCommonUse();
    void AddCommonUse(Callback success, Callback fail);

    void Gift(const std::string& giftCode);
    bool CanGift();
    // Success receives a std::map, which is ordered by key and not by request: asking for "b" then
    // "a" iterates as "a", "b". Look results up by key rather than by position.
    void RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                 CallbackOf<const std::map<std::string, std::string>&> success,
                                 CallbackOf<int, const std::string&> fail);

    bool HasMoreGame();
    void OpenMoreGame();
    bool GetSpecialGameSwitch();
    bool IsEnterFromSidebar();
    bool IsSupportSidebar();
    void NavigateToSidebar(Callback success, TextCallback fail);
    void GetRankData(const RankData& rankData, CallbackOf<const std::vector<RankResponseInfo>&> success,
                     TextCallback fail);
    void UploadUserRankData(const UpScore& upScore, Callback success, TextCallback fail);
    void GetGameJson(const std::string& matchVersion, TextCallback onDataReceived);
    void GetFeatureWhitelist(CallbackOf<const std::vector<std::string>&> success, Callback fail);
    // One callback serves both outcomes, so the handler must test the bool before it treats the
    // call as done.
    void SetImRankData(const ImRankData& imRankData, CallbackOf<bool, const std::string&> action);
    void ShowImRankList(const ImRankListInfo& imRankListInfo, CallbackOf<bool, const std::string&> action);
    void GetSubsidyInfo(CallbackOf<const SubsidyInfoResult&> success, TextCallback fail);
    std::string GetPushRewardMessage(const std::string& key);
    bool IsRequirePushPermission();
    void OpenPush();
    std::vector<CrossInfo> GetCrossList(const std::string& type, int count);
    void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
    std::string GetCrossRewardMessage(const std::string& key);

    void RequestAssetDelivery(const std::string& packName,
                              CallbackOf<const std::string&, const std::string&> action);
    std::string GetAssetPath(const std::string& packName);
    void RemovePack(const std::string& packName);
    void CancelPack(const std::string& packName);

    void LoginGooglePlayGame(CallbackOf<const LoginGooglePlayGameResult&> callback);
    void LoadSnapshot(CallbackOf<const LoadSnapshotResult&> callback);
    void SaveSnapshot(const std::string& data, CallbackOf<const SaveSnapshotResult&> callback);
    void SubmitScore(const std::string& leaderboardId, std::int64_t score);
    void ShowLeaderboard(const std::string& leaderboardId);
    void
    LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                      LeaderboardCollection leaderboardCollection,
                                      CallbackOf<const CurrentPlayerLeaderboardScoreLoadResult&> callback);
    // `maxResults` and `forceReload` convert into each other silently. Passing true, 25 in the
    // wrong order asks for 1 result with a forced reload.
    void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                       LeaderboardCollection leaderboardCollection, int maxResults, bool forceReload,
                       CallbackOf<const TopScoresLoadResult&> callback);
    void ShowAchievements();
    void UnlockAchievement(const std::string& achievementId);
    void IncrementAchievement(const std::string& achievementId, int incrementValue);

    // Asks the channel for the remote-configuration text. The completion runs exactly
    // once: with the channel's text, or "" when `timeoutSeconds` of game time pass first.
    void RequestRemoteConfig(TextCallback complete, float timeoutSeconds);

private:
    static bool UseLocalHostCloudArchiveServer();
    void Init();
    void InitializeLocalHostCloudArchiveServer();
    void TryOpenDebugMode();
    void BuildSdkInstance();
    // Takes the callback by value because the routine goes on after its caller has returned, when
    // a reference to the caller's object could dangle.
    engine::Routine IeWaitTo(float seconds, Callback callback);
    // Runs `op` on the channel; without one, answers a default value (or nothing).
    template <class Op> auto Forward(Op op);
    // Has the signature of the three public one-value getters plus a `dataType`, the number that
    // says which value is wanted.
    void GetWxClubValue(std::int64_t dataType, CallbackOf<std::int64_t> success, TextCallback fail);

    // An inline static is one variable for the whole program although it is defined in a header.
    // It is a plain bool without a lock, so set it before other threads start to log.
    static inline bool logMode_ = false;

    // One slot per outcome and no queue, so the facade can remember the callbacks of only one
    // video request at a time.
    Callback _videoSuccess, _videoFail;
    // ShowInters and ShowInterstitial both take a close callback, but there is a single slot for
    // it, so the two kinds of request cannot be remembered side by side.
    Callback _intersClose, _interOnShow;
    // Sole owner of the channel. Sdk() lends a raw pointer, which callers must not delete or keep
    // beyond the facade's life, and which is null while nothing is bound.
    std::unique_ptr<BaseSdk> _sdk;
    // Members are destroyed in reverse order, so the facade lets go of the listener before the
    // channel is destroyed. A channel that uses the listener in its destructor needs its own
    // shared_ptr.
    std::shared_ptr<BaskSdkListener> _sdkListener;
    // Looked up on each use rather than kept: the store is process-wide and tests drop it.
    bool _usesLocalHostCloudArchiveServer = false;
};

} // namespace Zenpa

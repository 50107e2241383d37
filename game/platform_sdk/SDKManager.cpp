/*
 * Queues analytics events and hands them to bound handlers, at most one a frame. InitSDK makes the
 * bridge, waits for it, then binds the handlers to the facade and starts the sender, so events
 * raised earlier stay in the queue until then. Remote configuration and review requests are not
 * queued: they use whatever handler is bound at the moment of the call. One lazily made instance
 * holds the bridge, the queue and the handlers.
 */
#include "game/platform_sdk/SDKManager.h"

#include "game/core/CoroutineCNew.h"
#include "game/platform_sdk/AnalyticsJournal.h"
#include "game/platform_sdk/AppConfigAsset.h"
#include "game/platform_sdk/LocalHostCloudArchiveServer.h"
#include "game/platform_sdk/ToastGUI.h"
#include "game/platform_sdk/ZenpaSDKBridger.h"
#include "game/platform_sdk/ZenpaSdk.h"

namespace {

std::unique_ptr<SDKManager>& instanceSlot() {
    static std::unique_ptr<SDKManager> slot;
    return slot;
}

// Installed as the program starts, before any scene loads, so start-up finds the gateway
// without the core naming this layer.
[[maybe_unused]] const bool kInstalled = [] {
    ISDKGateway::Install(
        {[]() -> ISDKGateway& { return SDKManager::Instance(); }, &SDKManager::ResetForTests});
    return true;
}();

} // namespace

SDKManager& SDKManager::Instance() {
    auto& slot = instanceSlot();
    // Made on first use, and again on the first call after ResetForTests, so a reference taken
    // before a reset must not be used after it.
    if (!slot) {
        slot = std::make_unique<SDKManager>();
    }
    return *slot;
}

SDKManager::~SDKManager() {
    // The sender steps this object; it must not outlive it.
    if (CoroutineCNew* host = senderHost_.get()) {
        host->StopCoroutineC(sender_);
    }
}

void SDKManager::ResetForTests() {
    // The gateway goes first: its destructor stops the sender, whose handlers call the facade
    // reset on the next line.
    instanceSlot().reset();
    Zenpa::ZenpaSdk::ResetForTests();
    Zenpa::AnalyticsJournal::ResetForTests();
    Zenpa::LocalHostCloudArchiveServer::ResetForTests();
    Zenpa::ToastGUI::ResetForTests();
    Zenpa::AppConfigAsset::ResetForTests();
}

engine::Routine SDKManager::InitSDK() {
    auto bridger = std::make_unique<ZenpaSDKBridger>();
    bridger->IsPure = _bPure;
    bridger->IsTest = _bTest;
    // Stored before the wait, so SDKBridger() already returns the bridge while it is starting; a
    // second start-up destroys the previous bridge here.
    _sdkBridger = std::move(bridger);
    co_await _sdkBridger->InitSDK();
    LoadGameMustSDK();
}

void SDKManager::LoadGameMustSDK() {
    using Zenpa::ZenpaSdk;
    // Each handler looks the facade up when called instead of keeping a reference, so none is left
    // pointing at a facade that has since been reset.
    TrackEventHandler = [](const std::string& name, const Zenpa::KVItems& items, EventLevel level) {
        ZenpaSdk::Instance().Track(name, items, level);
    };
    TrackSingleEventHandler = [](const std::string& name, const std::string& field,
                                 const Zenpa::SdkValue& value,
                                 EventLevel level) { ZenpaSdk::Instance().Track(name, field, value, level); };
    RequestRemoteHandler = [](Receiver complete, float timeout) {
        ZenpaSdk::Instance().RequestRemoteConfig(std::move(complete), timeout);
    };
    OpenReviewHandler = [] { ZenpaSdk::Instance().OpenReview(); };
    OpenNativeReviewHandler = [] { ZenpaSdk::Instance().OpenNativeReview(); };
    // One sender for the process: a second start-up (a reloaded loading scene) must not
    // send two events a frame.
    if (!senderHost_) {
        CoroutineCNew& host = CoroutineCNew::Instance();
        senderHost_ = engine::Ref<CoroutineCNew>(&host);
        sender_ = host.StartCoroutineC(UpdateTrackEvent());
    }
}

void SDKManager::TrackEvent(const std::string& eventName, const std::string& field, Zenpa::SdkValue value,
                            EventLevel level) {
    ReTrackObj record = trackObjPool.Get();
    // KvItems is not set here: a single event relies on the pool's reset having emptied it.
    record.IsMultiple = false;
    record.EventName = eventName;
    record.Field = field;
    record.Value = std::move(value);
    record.Level = level;
    lstTrackObj.push_back(std::move(record));
}

void SDKManager::TrackStartUpEvent(const std::string& eventName, const std::string& field,
                                   const std::string& value) {
    TrackEvent(eventName, field, value, EventLevel::Level_0);
}

void SDKManager::TrackStartUpEvent(const std::string& eventName, const std::string& field, double value) {
    TrackEvent(eventName, field, value, EventLevel::Level_0);
}

void SDKManager::TrackEvents(const std::string& eventName, const Zenpa::KVItems& items, EventLevel level) {
    ReTrackObj record = trackObjPool.Get();
    // The flag, not the number of items, picks the handler: an event with one item, or with none,
    // still goes to TrackEventHandler.
    record.IsMultiple = true;
    record.EventName = eventName;
    record.KvItems = items;
    record.Level = level;
    lstTrackObj.push_back(std::move(record));
}

void SDKManager::SendNextEvent() {
    if (lstTrackObj.empty()) {
        return;
    }
    // Taken off the queue before the handler runs, so a handler that raises another event appends
    // it behind the rest and cannot disturb this one.
    ReTrackObj record = std::move(lstTrackObj.front());
    lstTrackObj.pop_front();
    // An unbound handler drops the event: nothing is reported back to its raiser.
    if (record.IsMultiple && TrackEventHandler) {
        TrackEventHandler(record.EventName, record.KvItems, record.Level);
    } else if (!record.IsMultiple && TrackSingleEventHandler) {
        TrackSingleEventHandler(record.EventName, record.Field, record.Value, record.Level);
    }
    // The handler was given references into this record, so it must copy whatever it needs after
    // returning; from here the buffers may be reused.
    trackObjPool.Release(std::move(record));
}

engine::Routine SDKManager::UpdateTrackEvent() {
    // The gateway lives for the process; a test reset drops the host with the routine.
    for (;;) {
        // One event a pass: three raised together leave on three successive frames, oldest first.
        SendNextEvent();
        co_await engine::nextFrame();
    }
}

void SDKManager::RequestRemote(Receiver callback, float timeoutSeconds) {
    if (!callback) {
        return;
    }
    if (RequestRemoteHandler) {
        RequestRemoteHandler(std::move(callback), timeoutSeconds);
        return;
    }
    // With no handler bound the callback runs inside this call and the timeout plays no part, so a
    // caller must be ready for its answer before RequestRemote returns.
    callback("");
}

void SDKManager::OpenReview() {
    // The two handlers are tested apart: both run when both are bound, and either works without
    // the other.
    if (OpenReviewHandler) {
        OpenReviewHandler();
    }
    if (OpenNativeReviewHandler) {
        OpenNativeReviewHandler();
    }
}

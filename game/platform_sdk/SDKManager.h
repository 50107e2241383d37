#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ISDKGateway.h"
#include "game/core/ObjectPool.h"
#include "game/platform_sdk/EventLevel.h"
#include "game/platform_sdk/KVItems.h"
#include "game/platform_sdk/ReTrackObj.h"
#include "game/platform_sdk/SDKBridgerBase.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

class CoroutineCNew;

// The game's one gateway to the platform SDK: start-up waits on its InitSDK, analytics
// leave through it one per frame in the order raised, the remote configuration and the
// store review are asked for through it, and it hands out the advertising bridge.
class SDKManager : public ISDKGateway {
public:
    using TrackEventHandlerFn = std::function<void(const std::string&, const Zenpa::KVItems&, EventLevel)>;
    using TrackSingleEventHandlerFn =
        std::function<void(const std::string&, const std::string&, const Zenpa::SdkValue&, EventLevel)>;
    using RequestRemoteHandlerFn = std::function<void(Receiver, float)>;
    using PayHandlerFn = std::function<void(int, const std::string&, const std::string&, const std::string&)>;

    SDKManager() = default;
    ~SDKManager() override;
    SDKManager(const SDKManager&) = delete;
    SDKManager& operator=(const SDKManager&) = delete;

    static SDKManager& Instance();
    // Drops the gateway with its bridge, queue and handlers, and forgets the facade (tests).
    static void ResetForTests();

    // The start-up routine the loading scene waits on: brings the SDK up through the
    // bridge, then binds the handlers and starts the sender.
    engine::Routine InitSDK() override;

    // Queues an event with one field; the value keeps its kind (text, number or bool).
    void TrackEvent(const std::string& eventName, const std::string& field, Zenpa::SdkValue value,
                    EventLevel level = EventLevel::Level_0);
    // Queues an event with several fields, copied.
    void TrackEvents(const std::string& eventName, const Zenpa::KVItems& items,
                     EventLevel level = EventLevel::Level_0);
    void TrackStartUpEvent(const std::string& eventName, const std::string& field,
                           const std::string& value) override;
    void TrackStartUpEvent(const std::string& eventName, const std::string& field, double value) override;

    void RequestRemote(Receiver callback, float timeoutSeconds) override;
    // The store page, then the in-app review.
    void OpenReview();
    bool GetVideoFlag() const { return _sdkBridger && _sdkBridger->GetVideoFlag(); }
    void Pay(int, const std::string&, const std::string&, const std::string&) {}

    SDKBridgerBase* SDKBridger() const { return _sdkBridger.get(); }
    // Puts a bridge in place without bringing the SDK up (tests of the screens' videos).
    void SetSDKBridgerForTests(std::unique_ptr<SDKBridgerBase> bridger) { _sdkBridger = std::move(bridger); }
    bool IsPure() const { return _bPure; }
    bool IsTest() const { return _bTest; }
    bool IsAddGM() const override { return _bAddGM; }

    std::size_t QueuedEvents() const { return lstTrackObj.size(); }
    const ObjectPool<ReTrackObj>& TrackPool() const { return trackObjPool; }
    // Hands the oldest queued event to its handler; the sender does this once a frame.
    void SendNextEvent();

    TrackEventHandlerFn TrackEventHandler;
    TrackSingleEventHandlerFn TrackSingleEventHandler;
    RequestRemoteHandlerFn RequestRemoteHandler;
    std::function<void()> OpenReviewHandler;
    std::function<void()> OpenNativeReviewHandler;
    PayHandlerFn PayHandler;

private:
    void LoadGameMustSDK();
    engine::Routine UpdateTrackEvent();

    const bool _bPure = false;
    const bool _bTest = false;
    const bool _bAddGM = false;
    std::unique_ptr<SDKBridgerBase> _sdkBridger;
    // Made with the gateway rather than at the binding step, so an event raised early
    // waits instead of being lost.
    std::deque<ReTrackObj> lstTrackObj;
    ObjectPool<ReTrackObj> trackObjPool{3, [](ReTrackObj& r) { r.Reset(); }};
    engine::Ref<CoroutineCNew> senderHost_;
    engine::RoutineId sender_ = 0;
};

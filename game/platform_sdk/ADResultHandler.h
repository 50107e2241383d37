/*
 * Connects the code that reports an ad's outcome with the code that waits for it. Listeners
 * register through the Subscribe methods, and the reporting side calls the matching Invoke method,
 * which goes through raise() to log and then notify. The four events are independent: nothing here
 * enforces an order between them or remembers a past one.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/platform_sdk/IADResultHandler.h"
#include "game/platform_sdk/IADResultHandlerInvoker.h"

#include <string>

namespace Zenpa {

// Raises the moments of one ad kind (shown, failed, clicked, closed) to whoever listens;
// every raise writes its debug line, listened to or not.
class ADResultHandler : public IADResultHandler, public IADResultHandlerInvoker {
public:
    // The name goes in front of every debug line, so it should tell the ad kinds apart.
    explicit ADResultHandler(std::string handlerName) : _handlerName(std::move(handlerName)) {}

    // The caller keeps the returned handle, since the matching Unsubscribe method needs it to
    // remove the listener.
    engine::EventHandle SubscribeOnShowSuccess(Listener l) override {
        return OnShowSuccess.subscribe(std::move(l));
    }
    void UnsubscribeOnShowSuccess(engine::EventHandle h) override { OnShowSuccess.unsubscribe(h); }
    engine::EventHandle SubscribeOnShowFail(Listener l) override {
        return OnShowFail.subscribe(std::move(l));
    }
    void UnsubscribeOnShowFail(engine::EventHandle h) override { OnShowFail.unsubscribe(h); }
    engine::EventHandle SubscribeOnAdClicked(Listener l) override {
        return OnAdClicked.subscribe(std::move(l));
    }
    void UnsubscribeOnAdClicked(engine::EventHandle h) override { OnAdClicked.unsubscribe(h); }
    engine::EventHandle SubscribeOnAdClosed(Listener l) override {
        return OnAdClosed.subscribe(std::move(l));
    }
    void UnsubscribeOnAdClosed(engine::EventHandle h) override { OnAdClosed.unsubscribe(h); }

    // The label starts with a space because raise() joins it straight to the name: "Banner" gives
    // "Banner OnShowSuccess".
    void InvokeOnShowSuccess() override { raise(OnShowSuccess, " OnShowSuccess"); }
    void InvokeOnShowFail() override { raise(OnShowFail, " OnShowFail"); }
    void InvokeOnAdClicked() override { raise(OnAdClicked, " OnAdClicked"); }
    void InvokeOnAdClosed() override { raise(OnAdClosed, " OnAdClosed"); }

    const std::string& HandlerName() const { return _handlerName; }

private:
    void raise(const engine::Event<>& event, const char* what);

    engine::Event<> OnShowSuccess;
    engine::Event<> OnShowFail;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdClosed;
    std::string _handlerName = "unknown";
};

} // namespace Zenpa

/*
 * The listening side of an ad's outcome, with separate events for shown, failed, clicked and
 * closed. Subscribing yields a handle, which the same event's unsubscribe method takes back.
 */
#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace Zenpa {

// What game code sees of an ad result handler: it can only listen.
class IADResultHandler {
public:
    using Listener = std::function<void()>;
    virtual ~IADResultHandler() = default;
    // Keep the returned handle: std::function objects cannot be compared with each other, so the
    // listener itself cannot identify the subscription.
    virtual engine::EventHandle SubscribeOnShowSuccess(Listener listener) = 0;
    virtual void UnsubscribeOnShowSuccess(engine::EventHandle handle) = 0;
    virtual engine::EventHandle SubscribeOnShowFail(Listener listener) = 0;
    virtual void UnsubscribeOnShowFail(engine::EventHandle handle) = 0;
    virtual engine::EventHandle SubscribeOnAdClicked(Listener listener) = 0;
    virtual void UnsubscribeOnAdClicked(engine::EventHandle handle) = 0;
    virtual engine::EventHandle SubscribeOnAdClosed(Listener listener) = 0;
    virtual void UnsubscribeOnAdClosed(engine::EventHandle handle) = 0;
};

} // namespace Zenpa

#pragma once

#include "engine/core/Routine.h"
#include "game/platform_sdk/EventLevel.h"
#include "game/platform_sdk/SDKBridgerBase.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

// The game's one gateway to the platform services. Until a channel is bound there is
// no SDK behind it: initialisation ends at once, remote configuration answers with
// nothing, and analytics events are written to the log instead of being sent.
class SDKManager {
public:
    static SDKManager& Instance();
    static void ResetForTests();

    // A routine the caller waits on; ends once the SDK is up or has failed.
    engine::Routine InitSDK();
    void TrackEvent(const std::string& category, const std::string& field, const std::string& value,
                    EventLevel level = EventLevel::Level_0);
    void TrackEvent(const std::string& category, const std::string& field, double value,
                    EventLevel level = EventLevel::Level_0);
    // Calls back exactly once: with the document, or with "" when none came in time.
    void RequestRemote(std::function<void(const std::string&)> callback, float timeoutSeconds);
    bool IsAddGM() const { return false; }

    // Sends one queued event; the gateway's host calls it once per frame.
    void SendNextEvent();
    std::size_t queuedEvents() const { return queue_.size(); }
    const std::vector<std::string>& sentEvents() const { return sent_; }

    std::unique_ptr<SDKBridgerBase> sdkBridger = std::make_unique<SDKBridgerBase>();

private:
    std::deque<std::string> queue_;
    std::vector<std::string> sent_;
    bool initialised_ = false;
};

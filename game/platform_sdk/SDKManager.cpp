#include "game/platform_sdk/SDKManager.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace {

std::unique_ptr<SDKManager>& instanceSlot() {
    static std::unique_ptr<SDKManager> slot;
    return slot;
}

// Sends the gateway's queued analytics events, one per frame.
class SDKEventPump : public engine::Component {
    ENGINE_COMPONENT(SDKEventPump)
    void update() override { SDKManager::Instance().SendNextEvent(); }
};
ENGINE_REGISTER_COMPONENT(SDKEventPump);

void ensurePump() {
    if (!engine::Engine::hasCurrent()) {
        return;
    }
    auto& host = engine::Engine::current().persistentHost("SDKManager");
    if (!host.getComponent<SDKEventPump>()) {
        host.addComponent<SDKEventPump>();
    }
}

} // namespace

SDKManager& SDKManager::Instance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<SDKManager>();
    }
    return *slot;
}

void SDKManager::ResetForTests() {
    instanceSlot().reset();
}

engine::Routine SDKManager::InitSDK() {
    // No channel is bound on the desktop: the initialisation fails at once and the
    // game goes on with advertising off.
    engine::Log::info("[SDKManager] InitSDK: no channel bound, advertising stays off");
    initialised_ = true;
    ensurePump();
    co_return;
}

void SDKManager::TrackEvent(const std::string& category, const std::string& field, const std::string& value,
                            EventLevel level) {
    nlohmann::ordered_json event = {
        {"eventName", category}, {"data", {{field, value}}}, {"level", static_cast<int>(level)}};
    queue_.push_back(event.dump());
    ensurePump();
}

void SDKManager::TrackEvent(const std::string& category, const std::string& field, double value,
                            EventLevel level) {
    std::ostringstream text;
    text << value;
    TrackEvent(category, field, text.str(), level);
}

void SDKManager::SendNextEvent() {
    if (queue_.empty()) {
        return;
    }
    std::string event = std::move(queue_.front());
    queue_.pop_front();
    engine::Log::info("[SDKManager] analytics " + event);
    sent_.push_back(std::move(event));
}

void SDKManager::RequestRemote(std::function<void(const std::string&)> callback, float) {
    // No remote-configuration handler without a channel: answer at once with nothing.
    if (callback) {
        callback("");
    }
}

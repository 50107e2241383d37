/*
 * Answers start-up and both logins with success and ignores their fail callbacks. Events take the
 * base class's tracking path and are then appended to the journal.
 */
#include "game/platform_sdk/DemoSdk.h"

#include "game/platform_sdk/AnalyticsJournal.h"
#include "game/platform_sdk/SdkCall.h"
#include "game/platform_sdk/SdkClassRegistry.h"
#include "game/platform_sdk/ZenpaSdk.h"

namespace Zenpa {

void DemoSdk::Log(const std::string& text) {
    ZenpaSdk::Log("[DEMO_SDK] " + text);
}

void DemoSdk::InitSdk(Callback success, Callback) {
    Log("InitSdk 直接成功");
    Call(success);
}

void DemoSdk::LoginGoogle(CallbackOf<const std::string&, const std::string&> success, Callback) {
    Log("Login 直接成功");
    // Each login passes the same two fixed strings, so they cannot tell players apart.
    Call(success, "38706737g5", "rzlqnupv");
}

void DemoSdk::Login(Callback success, Callback) {
    Log("Login 直接成功");
    Call(success);
}

void DemoSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    // Without this call the override would replace the base tracking instead of adding to it.
    BaseSdk::Track(eventName, items, level);
    AnalyticsJournal::Instance().Append(eventName, items, level);
}

ZENPA_REGISTER_SDK_CLASS("Zenpa.DemoSdk", DemoSdk)

} // namespace Zenpa

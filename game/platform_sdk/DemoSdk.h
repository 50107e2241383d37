#pragma once

#include "game/platform_sdk/BaseSdk.h"

namespace Zenpa {

// The channel bound when the build's channel has no implementation here: it starts and
// logs in at once and keeps every other default, so a rewarded video fails at once.
// Its analytics also go to the readable journal, as nothing else receives them.
class DemoSdk : public BaseSdk {
public:
    void InitSdk(Callback success, Callback fail) override;
    void LoginGoogle(CallbackOf<const std::string&, const std::string&> success, Callback fail) override;
    void Login(Callback success, Callback fail) override;
    void Track(const std::string& eventName, const KVItems& items, EventLevel level) override;

    static void Log(const std::string& text);

protected:
    void OnCreate() override {}
};

} // namespace Zenpa

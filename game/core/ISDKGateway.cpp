#include "game/core/ISDKGateway.h"

namespace {

// A function-local slot, so a gateway installing itself during static start-up finds it built.
ISDKGateway::Installation& slot() {
    static ISDKGateway::Installation installation;
    return installation;
}

} // namespace

void ISDKGateway::Install(Installation installation) {
    slot() = std::move(installation);
}

ISDKGateway* ISDKGateway::Installed() {
    return slot().instance ? &slot().instance() : nullptr;
}

void ISDKGateway::ResetInstalledForTests() {
    if (slot().reset) {
        slot().reset();
    }
}

bool ISDKGateway::DevToolsOn() {
    const ISDKGateway* sdk = Installed();
    return sdk && sdk->IsAddGM();
}

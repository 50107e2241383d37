/*
 * Decides whether the build counts as overseas and logs the answer. Four channels are overseas by
 * themselves, two generic ones depend on the bound SDK's channel name, and the rest are not.
 */
#include "game/platform_sdk/CommonTool.h"

#include "game/platform_sdk/AppConfigAsset.h"
#include "game/platform_sdk/BaseSdk.h"
#include "game/platform_sdk/ZenpaSdk.h"

namespace Zenpa {
namespace {

bool seaFor(AppChannel channel) {
    switch (channel) {
    case AppChannel::Google:
    case AppChannel::IOSOverseas:
    case AppChannel::QelGoogle:
    case AppChannel::IOS_Wemb_Sea:
        return true;
    case AppChannel::Tesk:
    case AppChannel::Android_Light: {
        // Generic builds are overseas only when the channel says it is the overseas store.
        BaseSdk* sdk = ZenpaSdk::HasInstance() ? ZenpaSdk::Instance().Sdk() : nullptr;
        // With no SDK instance or no bound channel this gives false, so an early call can differ
        // from a later one.
        return sdk && sdk->GetChannelName() == ChannelName::HuaWei_Sea;
    }
    default:
        return false;
    }
}

} // namespace

bool CommonTool::IsSeaApp() {
    const bool sea = seaFor(AppConfigAsset::Instance().CHANNEL);
    ZenpaSdk::Log(std::string("[CommonTool] IsSeaApp flag = ") + (sea ? "True" : "False"));
    return sea;
}

} // namespace Zenpa

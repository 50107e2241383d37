#pragma once

#include "game/platform_sdk/AppChannel.h"
#include "game/platform_sdk/BuildType.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Zenpa {

// The build's SDK configuration: the channel it is made for, its version and build kind,
// and the channels' identifiers and analytics switches. The channels' access tokens and
// key are credentials: they default to empty, the shipped asset holds none, and nothing
// writes them to a log.
class AppConfigAsset {
public:
    static constexpr const char* kResourcePath = "ZenpaLudraTool_AppConfig";

    // Read from the resources once and kept; a missing or unreadable asset logs an
    // error and gives the defaults, so the SDK still comes up (on the fallback channel).
    static const AppConfigAsset& Instance();
    // Tests pin a configuration; ResetForTests reads the resource again on next use.
    static void SetForTests(const AppConfigAsset& config);
    static void ResetForTests();

    static AppConfigAsset FromJson(const nlohmann::ordered_json& json);

    AppChannel CHANNEL = AppChannel::Tesk;
    std::string VERSION = "1.0.0";
    BuildType BUILD_TYPE = BuildType::Release;
    std::string BUILD_DATE_TIME = "230830";
    int BYTE_DANCE_ANDROID_CHANNEL_ID = -1;
    int DOUYIN_ZSDK_CHANNEL_ID = -1;
    int KUAISHOU_ZSDK_CHANNEL_ID = -1;
    std::string KUAISHOU_APP_ID;
    bool KUAISHOU_GE_IS_ON = true;
    std::string KUAISHOU_GE_ACCESS_TOKEN;
    int KUAISHOU_GE_VERSION = 1;
    bool BYTE_DANCE_GE_IS_ON = true;
    std::string BYTE_DANCE_GE_ACCESS_TOKEN;
    std::string BYTE_DANCE_GE_AES_KEY;
    int BYTE_DANCE_GE_VERSION = 0;
    int HUAWEI_ZSDK_CHANNEL_ID = -1;
    std::string HUAWEI_ZSDK_VERSION_NAME;
    std::string HUAWEI_APP_ID;
    std::string HUAWEI_KUAIGAME_GE_ACCESS_TOKEN;
    int HUAWEI_KUAIGAME_GE_VERSION = 1;
    bool HUAWEI_KUAIGAME_GE_IS_ON = false;
    int WX_ZSDK_CHANNEL_ID = -1;
    int VIVO_ZSDK_CHANNEL_ID = -1;
    int OPPO_ZSDK_CHANNEL_ID = -1;
    int BILIBILI_ZSDK_CHANNEL_ID = -1;
    std::string BILIBILI_GE_ACCESS_TOKEN;
    int BILIBILI_GE_VERSION = 1;
    bool BILIBILI_GE_IS_ON = false;
    std::string WX_GE_ACCESS_TOKEN;
    int WX_GE_VERSION = 1;
    bool WX_GE_IS_ON = false;
};

} // namespace Zenpa

/*
 * Gives static, read-only access to the configuration fields, so that callers need not handle the
 * asset object. Each getter goes through asset() to the one shared AppConfigAsset and returns the
 * field as it stands, with no check or conversion. Nothing is cached here, so a configuration
 * pinned by a test shows up at the next call.
 */
#pragma once

#include "game/platform_sdk/AppConfigAsset.h"

namespace Zenpa {

// Read-only view of the build's configuration, for the channel implementations.
class AppConfig {
public:
    // Falls back to Tesk, not Unknown, when the configuration names no valid channel.
    static AppChannel CHANNEL() { return asset().CHANNEL; }
    // Text getters return a reference into the shared asset. Copy the string if it must outlast a
    // reset of the configuration.
    static const std::string& VERSION() { return asset().VERSION; }
    static BuildType BUILD_TYPE() { return asset().BUILD_TYPE; }
    static const std::string& BUILD_DATE_TIME() { return asset().BUILD_DATE_TIME; }
    // The channel id getters give -1 when the configuration sets no id, so check for that before
    // using one.
    static int BYTE_DANCE_ANDROID_CHANNEL_ID() { return asset().BYTE_DANCE_ANDROID_CHANNEL_ID; }
    static int DOUYIN_ZSDK_CHANNEL_ID() { return asset().DOUYIN_ZSDK_CHANNEL_ID; }
    static int KUAISHOU_ZSDK_CHANNEL_ID() { return asset().KUAISHOU_ZSDK_CHANNEL_ID; }
    static const std::string& KUAISHOU_APP_ID() { return asset().KUAISHOU_APP_ID; }
    // The defaults of these switches differ: Kuaishou and ByteDance are on unless configured
    // otherwise, while Huawei, Bilibili and WX are off.
    static bool KUAISHOU_GE_IS_ON() { return asset().KUAISHOU_GE_IS_ON; }
    // Access tokens and the AES key are credentials; keep their values out of logs and error
    // texts.
    static const std::string& KUAISHOU_GE_ACCESS_TOKEN() { return asset().KUAISHOU_GE_ACCESS_TOKEN; }
    static int KUAISHOU_GE_VERSION() { return asset().KUAISHOU_GE_VERSION; }
    static bool BYTE_DANCE_GE_IS_ON() { return asset().BYTE_DANCE_GE_IS_ON; }
    static const std::string& BYTE_DANCE_GE_ACCESS_TOKEN() { return asset().BYTE_DANCE_GE_ACCESS_TOKEN; }
    static const std::string& BYTE_DANCE_GE_AES_KEY() { return asset().BYTE_DANCE_GE_AES_KEY; }
    static int BYTE_DANCE_GE_VERSION() { return asset().BYTE_DANCE_GE_VERSION; }
    static int HUAWEI_ZSDK_CHANNEL_ID() { return asset().HUAWEI_ZSDK_CHANNEL_ID; }
    static const std::string& HUAWEI_ZSDK_VERSION_NAME() { return asset().HUAWEI_ZSDK_VERSION_NAME; }
    static const std::string& HUAWEI_APP_ID() { return asset().HUAWEI_APP_ID; }
    static const std::string& HUAWEI_KUAIGAME_GE_ACCESS_TOKEN() {
        return asset().HUAWEI_KUAIGAME_GE_ACCESS_TOKEN;
    }
    static int HUAWEI_KUAIGAME_GE_VERSION() { return asset().HUAWEI_KUAIGAME_GE_VERSION; }
    static bool HUAWEI_KUAIGAME_GE_IS_ON() { return asset().HUAWEI_KUAIGAME_GE_IS_ON; }
    static int WX_ZSDK_CHANNEL_ID() { return asset().WX_ZSDK_CHANNEL_ID; }
    static int VIVO_ZSDK_CHANNEL_ID() { return asset().VIVO_ZSDK_CHANNEL_ID; }
    static int OPPO_ZSDK_CHANNEL_ID() { return asset().OPPO_ZSDK_CHANNEL_ID; }
    static int BILIBILI_ZSDK_CHANNEL_ID() { return asset().BILIBILI_ZSDK_CHANNEL_ID; }
    static const std::string& BILIBILI_GE_ACCESS_TOKEN() { return asset().BILIBILI_GE_ACCESS_TOKEN; }
    static int BILIBILI_GE_VERSION() { return asset().BILIBILI_GE_VERSION; }
    static bool BILIBILI_GE_IS_ON() { return asset().BILIBILI_GE_IS_ON; }
    static const std::string& WX_GE_ACCESS_TOKEN() { return asset().WX_GE_ACCESS_TOKEN; }
    static int WX_GE_VERSION() { return asset().WX_GE_VERSION; }
    static bool WX_GE_IS_ON() { return asset().WX_GE_IS_ON; }

private:
    // The first getter called may load the resource; later ones find it already in memory.
    static const AppConfigAsset& asset() { return AppConfigAsset::Instance(); }
};

} // namespace Zenpa

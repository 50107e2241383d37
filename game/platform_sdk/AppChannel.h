/*
 * Defines the channel identifiers and the table that ties each one to its text name. The build
 * configuration may give its channel as a name or as a number, so both forms act as stored data:
 * renaming or renumbering a channel changes how an existing configuration is read. A new channel
 * needs an enumerator and a table entry.
 */
#pragma once

#include "game/core/EnumNames.h"

#include <array>

namespace Zenpa {

// The distribution channels a build can be made for.
enum class AppChannel {
    // Numbers run from 0 to 27 without gaps; give a new channel the next free one rather than
    // shifting the others.
    Unknown = 0,
    Tesk = 1,
    Google = 2,
    IOSInland = 3,
    IOSOverseas = 4,
    ByteDanceMiniGame = 5,
    Test = 6,
    WeChat = 7,
    ByteDanceMiniGameIOS = 8,
    OppoMini = 9,
    VivoMini = 10,
    QelGoogle = 11,
    WeChat_ASC = 12,
    Vivo_ASC = 13,
    Oppo_ASC = 14,
    WeChat_ZSDK = 15,
    Vivo_ZSDK = 16,
    Oppo_ZSDK = 17,
    Douyin_ZSDK_Android = 18,
    Douyin_ZSDK_IOS = 19,
    IOS_Wemb_China = 20,
    IOS_Wemb_Sea = 21,
    Android_Light = 22,
    Kuaishou_ZSDK_Android = 23,
    Huawei_ZSDK = 24,
    Bilibili_ZSDK = 25,
    Kuaishou_ZSDK = 26,
    OpenHarmony_Light = 27
};

} // namespace Zenpa

// Placed after the Zenpa namespace closes, because the EnumNames template it specialises is
// global.
template <> struct EnumNames<Zenpa::AppChannel> {
    using E = Zenpa::AppChannel;
    // The size is written out, 28 for values 0 to 27, so one more entry does not compile until it
    // is raised.
    static constexpr std::array<EnumMember<E>, 28> members{
        {{"Unknown", E::Unknown},
         {"Tesk", E::Tesk},
         {"Google", E::Google},
         {"IOSInland", E::IOSInland},
         {"IOSOverseas", E::IOSOverseas},
         {"ByteDanceMiniGame", E::ByteDanceMiniGame},
         {"Test", E::Test},
         {"WeChat", E::WeChat},
         {"ByteDanceMiniGameIOS", E::ByteDanceMiniGameIOS},
         {"OppoMini", E::OppoMini},
         {"VivoMini", E::VivoMini},
         {"QelGoogle", E::QelGoogle},
         {"WeChat_ASC", E::WeChat_ASC},
         {"Vivo_ASC", E::Vivo_ASC},
         {"Oppo_ASC", E::Oppo_ASC},
         {"WeChat_ZSDK", E::WeChat_ZSDK},
         {"Vivo_ZSDK", E::Vivo_ZSDK},
         {"Oppo_ZSDK", E::Oppo_ZSDK},
         {"Douyin_ZSDK_Android", E::Douyin_ZSDK_Android},
         {"Douyin_ZSDK_IOS", E::Douyin_ZSDK_IOS},
         {"IOS_Wemb_China", E::IOS_Wemb_China},
         {"IOS_Wemb_Sea", E::IOS_Wemb_Sea},
         {"Android_Light", E::Android_Light},
         {"Kuaishou_ZSDK_Android", E::Kuaishou_ZSDK_Android},
         {"Huawei_ZSDK", E::Huawei_ZSDK},
         {"Bilibili_ZSDK", E::Bilibili_ZSDK},
         {"Kuaishou_ZSDK", E::Kuaishou_ZSDK},
         {"OpenHarmony_Light", E::OpenHarmony_Light}}};
};

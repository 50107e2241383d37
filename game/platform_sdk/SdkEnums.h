/*
 * Fixes the numbers of the contract's enumerations and gives five of them compile-time tables
 * pairing each enumerator with its text. Every number is written out, so adding or moving an
 * enumerator does not shift the others. The tables specialize a template from the global
 * namespace, which is why they stand after Zenpa is closed. They are kept by hand: a new
 * enumerator in one of those five also needs a table entry and a larger array count.
 */
#pragma once

#include "game/core/EnumNames.h"
#include "game/platform_sdk/EventLevel.h"

#include <array>

// The enumerations that travel through the channel contract; their numbers are part of
// the contract with the channel implementations and the Java side.
namespace Zenpa {

enum class BannerType { Bottom = 0, Top = 1 };
enum class PatchAdType { Center = 0, Bottom = 1, Custom = 2 };
// Zero is UnKnown here, so a value-initialized DeviceType is the unknown one; in NetworkType below
// zero is WIFI and UnKnown is 6.
enum class DeviceType { UnKnown = 0, Window = 1, Android = 2, Ios = 3, Mac = 4, Devtools = 5 };
// The numbers do not rank speed upward: _5G is 1 and _2G is 4. The leading underscore is there
// because a C++ name cannot start with a digit.
enum class NetworkType { WIFI = 0, _5G = 1, _4G = 2, _3G = 3, _2G = 4, NO = 5, UnKnown = 6 };
// Starts at 1, so a value-initialized SpecialEventName matches no enumerator; ProductInfoType
// below has the same property.
enum class SpecialEventName { ShareAction = 1, TutorialFinish = 2, GameReady = 3, ClickVideo = 4 };
enum class CallBackCode { IntersOnClose = 0 };
enum class CrossActionType { Show = 0, Click = 1 };
enum class ProductInfoType { InApp = 1, Subscribe = 2 };
enum class LeaderboardTimeSpan { Daily = 0, Weekly = 1, AllTime = 2 };
// The numbers are not consecutive: 1 and 2 name nothing here, so a cast from an integer needs a
// check first.
enum class LeaderboardCollection { Public = 0, Friends = 3 };
// The numbers fall into ranges: 1001 to 1008 for failures, 2000 and 2001 for login, 8000 and up
// for completed work. 8002 is not in use, so testing a range is not the same as testing for a
// known code.
enum class GooglePlayGameCode {
    LoginNot = 2000,
    LoginPass = 2001,
    OpenFailed = 1001,
    ReadFailed = 1002,
    NotFind = 1003,
    SaveEmpty = 1004,
    SaveError = 1005,
    ActiveEventLoadCompletedFailed = 1006,
    CurrentPlayerLeaderboardScoreLoadFailed = 1007,
    TopScoresLoadFailed = 1008,
    LoadCompleted = 8000,
    SaveCompleted = 8001,
    ActiveEventLoadCompleted = 8003,
    CurrentPlayerLeaderboardScoreLoadCompleted = 8004,
    TopScoresLoadCompleted = 8005
};

// The distribution platform's number, as the channels report it.
enum class ChannelName {
    // Unknown is -1, not 0: a value-initialized ChannelName holds 0, which equals no enumerator,
    // so set Unknown explicitly.
    Unknown = -1,
    Teskarin = 1000,
    UC = 1001,
    _360 = 1003,
    Baidu = 1004,
    XiaoMi = 1005,
    _4399 = 1006,
    Oppo = 1007,
    Vivo = 1008,
    Huawei = 1012,
    Meizu = 1019,
    YingYongBao = 1041,
    XiaoQi = 1055,
    Nubia = 1131,
    UCSingle = 1137,
    KuaiShou = 1158,
    HuaWei_Sea = 1182,
    YiJiaEPSDK = 1199,
    _233LeYuan = 1208,
    GuangGaoQuDao = 1238,
    TapTap = 1239,
    BanHaoZhuanYong = 2000,
    // A platform may have separate numbers for its suffixed forms, and one cannot be computed from
    // another: an _AD of 2005 goes with an _EPSDK of 2012, while an _AD of 2028 goes with an
    // _EPSDK of 2020.
    DouYinFaXingRen_AD = 2003,
    HaoYouKuaiBao_AD = 2004,
    KuaiShou_AD = 2005,
    JvLiang_AD = 2006,
    Sigmob_AD = 2007,
    Mintegral_AD = 2008,
    MoMoYu_AD = 2009,
    KuKuPao_AD = 2010,
    _233_AD = 2011,
    KuaiShou_EPSDK = 2012,
    JinRiTouTiao_EPSDK = 2013,
    Sigmob_EPSDK = 2014,
    Mintegral_EPSDK = 2015,
    Tencent_EPSDK = 2016,
    _7723_EPSDK = 2017,
    _7723_AD = 2018,
    _4399_AD = 2019,
    TapTap_EPSDK = 2020,
    MoMoYu_EPSDK = 2021,
    HaoYouKuaiBao_EPSDK = 2022,
    YingYongHui_EPSDK = 2023,
    KuKuPao_EPSDK = 2024,
    DouYinFaXingRen_EPSDK = 2025,
    _233_EPSDK = 2026,
    HuaWeiYingYong = 2027,
    TapTap_AD = 2028,
    DouYinZhiBo_Unite = 2029,
    BaiZeHuDong = 2030,
    MiGu_EPSDK = 2034,
    Ohayoo_AD = 2035,
    Honor_Sea = 2037,
    BiliBili = 2038,
    MoMoYu_Unite = 2039,
    WuFanYouXiTing = 2046
};

// The constant holder of the special events' property names.
struct SpecialEventPropKey {
    static constexpr const char* COST_TIME_MS = "CostTimeMs";
};

} // namespace Zenpa

template <> struct EnumNames<Zenpa::BannerType> {
    using E = Zenpa::BannerType;
    // The count must match the list: a third entry in an array of 2 does not compile, but a count
    // of 3 with two entries compiles and leaves a default-made entry at the end.
    static constexpr std::array<EnumMember<E>, 2> members{{{"Bottom", E::Bottom}, {"Top", E::Top}}};
};
template <> struct EnumNames<Zenpa::PatchAdType> {
    using E = Zenpa::PatchAdType;
    static constexpr std::array<EnumMember<E>, 3> members{
        {{"Center", E::Center}, {"Bottom", E::Bottom}, {"Custom", E::Custom}}};
};
template <> struct EnumNames<Zenpa::DeviceType> {
    using E = Zenpa::DeviceType;
    static constexpr std::array<EnumMember<E>, 6> members{{{"UnKnown", E::UnKnown},
                                                           {"Window", E::Window},
                                                           {"Android", E::Android},
                                                           {"Ios", E::Ios},
                                                           {"Mac", E::Mac},
                                                           {"Devtools", E::Devtools}}};
};
template <> struct EnumNames<Zenpa::NetworkType> {
    using E = Zenpa::NetworkType;
    // The texts keep the underscore, so a lookup by name has to use "_5G", not "5G".
    static constexpr std::array<EnumMember<E>, 7> members{{{"WIFI", E::WIFI},
                                                           {"_5G", E::_5G},
                                                           {"_4G", E::_4G},
                                                           {"_3G", E::_3G},
                                                           {"_2G", E::_2G},
                                                           {"NO", E::NO},
                                                           {"UnKnown", E::UnKnown}}};
};
template <> struct EnumNames<Zenpa::SpecialEventName> {
    using E = Zenpa::SpecialEventName;
    // The first entry stands for the number 1, so an index into this array is one less than the
    // enumerator's number: GameReady is 3 and sits at index 2.
    static constexpr std::array<EnumMember<E>, 4> members{{{"ShareAction", E::ShareAction},
                                                           {"TutorialFinish", E::TutorialFinish},
                                                           {"GameReady", E::GameReady},
                                                           {"ClickVideo", E::ClickVideo}}};
};

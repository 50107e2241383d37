/*
 * Lists the ad kinds, with each number fixed explicitly.
 */
#pragma once

enum class AdType { Banner = 0, Inter = 1, RewardedVideo = 2, NativeGridAd = 3 };

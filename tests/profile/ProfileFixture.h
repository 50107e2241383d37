#pragma once

#include "engine/core/Clock.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/CharactersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileLinks.h"
#include "game/core/ProfileStorage.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/DailyLandingAwardsNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/track/HelmetsNew.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>

// Microseconds of a UTC calendar time.
inline std::int64_t utcMicros(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    auto date = sys_days(year(y) / month(mo) / std::chrono::day(d));
    return duration_cast<microseconds>(date.time_since_epoch()).count() +
           ((static_cast<std::int64_t>(h) * 60 + mi) * 60 + s) * 1'000'000;
}

// A profile world in a scratch folder: a fake clock, five characters, a small
// hoverboard table, and fresh managers.
class ProfileFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kSecond = 1'000'000;
    static constexpr std::int64_t kDay = 86'400 * kSecond;

    void SetUp() override {
        engine::Clock::setFake(utcMicros(2024, 7, 4, 18, 30, 5));
        ProfileStorage::setPersistentDataPath(dir.path());
        ProfileStorage::deleteAllSettings();
        PlayerInfoNew::ResetInstance();
        TasksManagerNew::ResetInstance();
        FreeRewardManagerNew::ResetInstance();
        LevelExpManagerNew::ResetInstance();
        ProfileLinks::Reset();
        using C = CharactersNew::CharacterType;
        using U = CharactersNew::UnlockTypeNew;
        CharactersNew::characterData = {{C::WoodMan, {0, U::free, 0}},
                                        {C::FrogMan, {1000, U::coins, 0}},
                                        {C::MissCup, {50, U::symbols, 0}},
                                        {C::TreeMan, {30, U::keys, 10}},
                                        {C::SharkMan, {0, U::subscription, 0}}};
        CharactersNew::characterOrder = {C::WoodMan, C::FrogMan, C::MissCup, C::TreeMan, C::SharkMan};
        CharacterThemesNew::characterCustomThemes = {{C::WoodMan, {{500, U::coins}, {20, U::keys}}}};
        using H = HelmetsBase::HelmType;
        using HU = HelmetsBase::UnlockTypeNew;
        HelmetsBase::helmData = {{H::normal, {0, HU::alwaysUnlocked, 0}},
                                 {H::bouncer, {2000, HU::coins, 0}},
                                 {H::star, {10, HU::keys, 5}}};
        AchievementsNew::NUMBER_OF_ACHIEVEMENTS = 4;
        UpgradesNew::upgrades.clear();
        DailyLandingAwardsNew::awards.clear();
    }

    void TearDown() override {
        PlayerInfoNew::ResetInstance();
        ProfileStorage::deleteAllSettings();
        engine::Clock::useSystem();
    }

    std::string basePath() const { return (dir.path() / "playerdata").string(); }
    void advance(std::int64_t seconds) { engine::Clock::advanceFake(seconds * kSecond); }

    TempDir dir;
};

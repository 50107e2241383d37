/*
 * Gives a profile test a known starting world: a fixed fake time, an empty settings store in a
 * temporary folder, reset managers and small hand-filled price tables. SetUp points storage at the
 * folder before it clears the settings and resets the managers, then overwrites the static tables,
 * which tests in one process share. TearDown resets the player, clears the settings and gives the
 * clock back to the system. A derived fixture that overrides either one must call it as well.
 */
#pragma once

#include "engine/core/Clock.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/CharactersNew.h"
#include "game/core/HelmetsNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileLinks.h"
#include "game/core/ProfileStorage.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/DailyLandingAwardsNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/progression/UpgradesNew.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>

// Microseconds of a UTC calendar time.
inline std::int64_t utcMicros(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    auto date = sys_days(year(y) / month(mo) / std::chrono::day(d));
    // The cast makes the whole sum 64-bit: 18:30:05 is 66,605 seconds, or 66,605,000,000
    // microseconds, far beyond a 32-bit int.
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
        // Set first, so that anything below that asks for the time already gets the fixed one.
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
        // These tables are static and outlive a test; without the clears, characterOrder would
        // gain the same five entries again at every SetUp.
        CharactersNew::characterData.clear();
        CharactersNew::characterOrder.clear();
        auto addCharacter = [](C c, int price, U unlock, int level) {
            CharactersNew::Model m;
            m.Price = price;
            m.unlockType = unlock;
            m.Level = level;
            CharactersNew::characterData[c] = m;
            CharactersNew::characterOrder.push_back(c);
        };
        addCharacter(C::WoodMan, 0, U::free, 0);
        addCharacter(C::FrogMan, 1000, U::coins, 0);
        addCharacter(C::MissCup, 50, U::symbols, 0);
        addCharacter(C::TreeMan, 30, U::keys, 10);
        addCharacter(C::SharkMan, 0, U::subscription, 0);
        // Only WoodMan gets outfits: index 0 costs 500 coins, index 1 costs 20 keys.
        CharacterThemeNew coinOutfit;
        coinOutfit.price = 500;
        coinOutfit.unlockType = U::coins;
        CharacterThemeNew keyOutfit;
        keyOutfit.price = 20;
        keyOutfit.unlockType = U::keys;
        CharacterThemesNew::characterCustomThemes = {{C::WoodMan, {coinOutfit, keyOutfit}}};
        using H = HelmetsBase::HelmType;
        using HU = HelmetsBase::UnlockTypeNew;
        auto helm = [](int price, HU unlock, int level) {
            HelmetsBase::Helm h;
            h.price = price;
            h.unlockType = unlock;
            h.level = level;
            return h;
        };
        HelmetsBase::helmData = {{H::normal, helm(0, HU::alwaysUnlocked, 0)},
                                 {H::bouncer, helm(2000, HU::coins, 0)},
                                 {H::star, helm(10, HU::keys, 5)}};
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
    // Relies on the fake clock set in SetUp; advance(10) moves it by 10,000,000 microseconds.
    void advance(std::int64_t seconds) { engine::Clock::advanceFake(seconds * kSecond); }

    // Built before SetUp and destroyed after TearDown, so the folder exists for as long as the
    // fixture uses storage.
    TempDir dir;
};

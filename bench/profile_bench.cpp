/*
 * Times saving and loading a player profile against a scratch folder. A fixture points the storage
 * at that folder, fills the shared player instance with sample progress and saves it once, and
 * each benchmark builds its own fixture. The save case changes the coins and saves on each pass,
 * while the load case drops the instance and lets the next access create it again. Both work on
 * the one shared instance, so the storage path must be set before it is first used.
 */
#include "engine/core/Log.h"
#include "game/core/CharactersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileStorage.h"
#include "game/progression/AchievementsNew.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using C = CharactersNew::CharacterType;

// A profile of a player some weeks in: achievements, outfits, a few queued rewards.
class ProfileWorld {
public:
    ProfileWorld() {
        std::random_device rd;
        // The random suffix keeps separate fixtures from sharing a folder.
        folder_ = fs::temp_directory_path() / ("runner-bench-" + std::to_string(rd()));
        fs::create_directories(folder_);
        ProfileStorage::setPersistentDataPath(folder_);
        engine::Log::setConsoleLevel(engine::LogLevel::Error);
        for (C c : {C::WoodMan, C::FrogMan, C::MissCup, C::TreeMan, C::SharkMan}) {
            CharactersNew::Model m;
            m.Price = 100;
            m.unlockType = CharactersNew::UnlockTypeNew::coins;
            CharactersNew::characterData[c] = m;
            CharactersNew::characterOrder.push_back(c);
        }
        // Set before the player instance is reset and recreated, so the profile is built with this
        // count in place.
        AchievementsNew::NUMBER_OF_ACHIEVEMENTS = 60;
        PlayerInfoNew::ResetInstance();
        auto& p = PlayerInfoNew::Instance();
        p.amountOfCoins(123456);
        p.InitCurrentTaskSet(12, 3, true);
        for (int i = 0; i < 60; ++i) {
            // Starts after the three entries set up by the call above: i = 0 writes index 3, and i
            // = 59 writes index 62 with progress 413.
            p.SetCurrentTaskProgress(3 + i, i * 7);
        }
        for (int i = 0; i < 5; ++i) {
            p.UnlockTheme(static_cast<C>(i), 1);
            p.UnlockTheme(static_cast<C>(i), 2);
            p.ThemeSeen(static_cast<C>(i), 1);
            p.AddWallWalkingTutorial("City" + std::to_string(i));
        }
        for (int i = 0; i < 6; ++i) {
            CelebrationRewardNew r;
            r.CelebrationRewardOriginNew = CelebrationRewardOriginNew::ChestNew;
            r.rewardType = CelebrationRewardTypeNew::coins;
            r.Uid = 1000 + i;
            p.AddPendingReward(r);
            p.AddTransactionToHistory("GPA.3377-0000-0000-000" + std::to_string(i), "coins_pack_large");
        }
        // Leaves a saved profile in the folder, which BM_ProfileLoad depends on.
        p.Save();
    }
    ~ProfileWorld() {
        // The instance goes before its folder does. The error code overload keeps a failed removal
        // from throwing out of the destructor.
        PlayerInfoNew::ResetInstance();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

private:
    fs::path folder_;
};

void BM_ProfileSave(benchmark::State& state) {
    ProfileWorld world;
    auto& p = PlayerInfoNew::Instance();
    for (auto _ : state) {
        // Changes a value on each pass, so that SaveIfDirty has something to save.
        p.amountOfCoins(p.amountOfCoins() + 1);
        p.SaveIfDirty();
    }
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& state) {
    ProfileWorld world;
    for (auto _ : state) {
        // Dropping the instance makes the next Instance() call build a new one, which is the work
        // being timed.
        PlayerInfoNew::ResetInstance();
        benchmark::DoNotOptimize(PlayerInfoNew::Instance().amountOfCoins());
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

} // namespace

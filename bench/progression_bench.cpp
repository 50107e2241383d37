#include "engine/core/Log.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileStorage.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/TasksDataNew.h"
#include "game/progression/TasksManagerNew.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// The shipped mission tables (3 mission slots and 20 achievements) in a scratch profile,
// with a run tracked, as during play.
class MissionWorld {
public:
    MissionWorld() {
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("runner-bench-" + std::to_string(rd()));
        fs::create_directories(folder_);
        ProfileStorage::setPersistentDataPath(folder_);
        engine::Log::setConsoleLevel(engine::LogLevel::Error);
        TasksDataNew::LoadFiles();
        AchievementsNew::LoadFile();
        PlayerInfoNew::ResetInstance();
        TasksManagerNew::ResetInstance();
        TasksManagerNew::Instance().inRun(true);
    }
    ~MissionWorld() {
        TasksManagerNew::ResetInstance();
        PlayerInfoNew::ResetInstance();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

private:
    fs::path folder_;
};

// The commonest reports of a run: a coin, a score step, a jump.
void BM_PlayerDidThis(benchmark::State& state) {
    MissionWorld world;
    auto& tasks = TasksManagerNew::Instance();
    const TaskTargetNew targets[] = {TaskTargetNew::EarnCoin, TaskTargetNew::ScoreNew, TaskTargetNew::Jump};
    std::size_t i = 0;
    for (auto _ : state) {
        tasks.PlayerDidThis(targets[i++ % 3], 1, -1);
    }
    benchmark::DoNotOptimize(tasks.GetTaskInfo(0).progress);
}
BENCHMARK(BM_PlayerDidThis)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

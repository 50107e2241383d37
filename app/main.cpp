// The game's executable: a window (or a headless run), the engine's main loop and
// the scene it starts with.
#include "BackEnds.h"
#include "RunnerOptions.h"
#include "StartupChecks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "game/core/LoadSceneNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunBot.h"
#include "game/run/RunReport.h"
#include "game/run/SeededRunNew.h"

#include <SDL2/SDL.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Set by the signal handler and read once per frame by the loop in run(). A headless run polls no
// SDL events, so this is how Ctrl+C reaches its loop.
std::atomic<bool> gInterrupted{false};

// Only stores the flag, since little else is allowed inside a signal handler; the loop makes the
// actual engine.quit() call.
void onInterrupt(int) {
    gInterrupted = true;
}

void handleWindowEvent(engine::Engine& engine, const SDL_WindowEvent& w, BackEnds& backEnds) {
    switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int dw = 0, dh = 0;
        // The drawable size is in pixels and can be larger than the window size on a high-density
        // display, so the event's own numbers are not used.
        SDL_GL_GetDrawableSize(backEnds.render->window(), &dw, &dh);
        engine::Screen::setSize(dw, dh);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine.sendApplicationFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        engine.sendApplicationFocus(false);
        // Saved here as well as at the end of run(), so that changes are not lost if the process
        // is killed while in the background.
        engine::SettingsStore::instance().save();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        engine.sendApplicationPause(true);
        engine::SettingsStore::instance().save();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        engine.sendApplicationPause(false);
        break;
    default:
        break;
    }
}

void pollEvents(engine::Engine& engine, BackEnds& backEnds) {
    // Without a visible window there are no user events to collect, and with the null renderer no
    // SDL window was created at all.
    if (!backEnds.windowed) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // This only requests the end: the remaining events are still handled, and run() leaves
            // its loop at the quitRequested() test that follows.
            engine.quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            handleWindowEvent(engine, event.window, backEnds);
        }
        // The overlay gets each event first, and one it claims is kept from the game's input. Quit
        // and window events also pass through here after being handled above.
        if (backEnds.overlay && backEnds.overlay->handleEvent(event)) {
            continue;
        }
        forwardEventToInput(event);
    }
}

// Gives the time step for each frame: the fixed step when there is one, otherwise the real time
// since the previous call. The first call measures from construction, so the clock is made just
// before the loop, after the slow loading of the start scene.
class FrameClock {
public:
    explicit FrameClock(float fixedDt) : fixed_(fixedDt), last_(std::chrono::steady_clock::now()) {}
    float next() {
        auto now = std::chrono::steady_clock::now();
        float real = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return fixed_ > 0 ? fixed_ : real;
    }

private:
    float fixed_;
    std::chrono::steady_clock::time_point last_;
};

// Holds a windowed game to its target frame rate (the start-up lowers it on small devices).
void pace(int targetFps, std::chrono::steady_clock::time_point frameStart) {
    // Zero or less means no limit, and returning here also keeps the division below from dividing
    // by zero.
    if (targetFps <= 0) {
        return;
    }
    auto budget = std::chrono::microseconds(1'000'000 / targetFps);
    auto used = std::chrono::steady_clock::now() - frameStart;
    // At 60 frames per second the budget is 16666 microseconds. A frame that used 10000 leaves
    // 6666, which is cut to a delay of 6 ms. A frame over budget must skip this, because a
    // negative rest would become a huge unsigned delay.
    if (used < budget) {
        SDL_Delay(static_cast<Uint32>(
            std::chrono::duration_cast<std::chrono::milliseconds>(budget - used).count()));
    }
}

bool loadStartScene(engine::Engine& engine, const std::string& name) {
    if (engine::Scene* scene = engine.loadScene(name)) {
        engine.setActiveScene(*scene);
        return true;
    }
    std::cerr << "runner: the start scene '" << name << "' could not be loaded (the log above says why)\n";
    return false;
}

// Everything that can be told wrong before a window opens: the input script, the
// scene, the data folder. Non-zero is the exit status, with the message printed.
int checkStartup(const RunnerOptions& options, std::optional<engine::InputScript>& script) {
    // Status 2 stands for a bad command line, as in main(), and 1 for a data folder that cannot be
    // used. `script` stays empty when no --input was given.
    std::string error;
    if (!options.inputFile.empty() && !(script = StartupChecks::LoadInput(options.inputFile, error))) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    if (!StartupChecks::SceneExists(options.scene, error)) {
        std::cerr << "runner: " << error << "\n";
        return 2;
    }
    if (!StartupChecks::DataFolderWritable(options.dataDir, error)) {
        std::cerr << "runner: " << error << "\n";
        return 1;
    }
    return 0;
}

// Call this after FallBackToHeadless, which may change options.frames; otherwise the message could
// say 0 frames.
void sayHeadless(const std::string& why, const RunnerOptions& options) {
    std::cerr << "runner: " << why << ": running headless for " << options.frames << " frames"
              << (options.screenshot.empty() ? " (add --screenshot F.png to see a frame)" : "") << "\n";
}

// The back ends, falling back to headless when no window can be shown here, so the
// game never runs on in a window nobody sees.
std::unique_ptr<BackEnds> openBackEnds(engine::Engine& engine, RunnerOptions& options,
                                       std::optional<engine::InputScript> script) {
    if (!options.headless) {
        if (std::string why = StartupChecks::MissingDisplay(); !why.empty()) {
            // Changes the caller's options, so the frame limit set here also bounds the loop in
            // run(). With headless now set, the retry below is skipped.
            StartupChecks::FallBackToHeadless(options);
            sayHeadless(why, options);
        }
    }
    std::string error;
    // The first attempt moves `script` away even when it fails, so the retry needs its own copy.
    std::optional<engine::InputScript> again = script;
    auto backEnds = addBackEnds(engine, options, std::move(script), error);
    if (!backEnds && !options.headless) {
        StartupChecks::FallBackToHeadless(options);
        sayHeadless("no window could be opened (" + error + ")", options);
        // A second call is possible because a failed addBackEnds has added no system to the
        // engine.
        backEnds = addBackEnds(engine, options, std::move(again), error);
    }
    if (!backEnds) {
        std::cerr << "runner: no off-screen surface for --screenshot (" << error << ")\n";
    }
    return backEnds;
}

int run(RunnerOptions options) {
    std::optional<engine::InputScript> script;
    // The checks come first, so a refused start ends before the seed, the data path or the engine
    // is set up.
    if (int status = checkStartup(options, script)) {
        return status;
    }
    if (options.seedGiven) {
        SeededRunNew::Begin(options.seed);
    }
    if (!options.dataDir.empty()) {
        engine::PersistentData::setPath(options.dataDir);
    }
    engine::Engine engine;
    auto backEnds = openBackEnds(engine, options, std::move(script));
    if (!backEnds) {
        return 1;
    }
    RunBotOptions bot;
    // Keeps the low 32 bits only: a seed of 4294967297 gives the bot 1. Without --seed the value
    // is 0.
    bot.seed = static_cast<std::uint32_t>(options.seed);
    // The bot joins the game once the start scene's loading sequence is over.
    bool botWaiting = options.bot;
    if (!loadStartScene(engine, options.scene)) {
        engine.shutdown();
        return 1;
    }
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    // An explicit --fixed-dt wins. Otherwise a windowed game gets 0, meaning real time, and a
    // headless one 1/60 s, so 600 frames are 10 seconds of game time however fast they run.
    float fixedDt = options.fixedDt > 0 ? options.fixedDt : (backEnds->windowed ? 0 : 1.0f / 60.0f);
    FrameClock clock(fixedDt);
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        auto frameStart = std::chrono::steady_clock::now();
        pollEvents(engine, *backEnds);
        if (gInterrupted) {
            engine.quit();
        }
        // Tested before the step, so no frame is played after a quit request, including one the
        // game made during the previous step.
        if (engine.quitRequested()) {
            break;
        }
        const float dt = clock.next();
        engine.step(dt);
        // Uses the same dt as the step just made, so both move forward by equal amounts.
        if (options.seedGiven) {
            SeededRunNew::Advance(dt);
        }
        // The bot joins once the game's scenes are in (at once for a scene without a
        // loading sequence).
        if (botWaiting && (LoadSceneBase::finished || !engine.findObjectOfType<LoadSceneNew>())) {
            installRunBot(engine, bot);
            botWaiting = false;
        }
        // Headless frames are not paced and run as fast as the machine allows.
        if (backEnds->windowed) {
            pace(engine.time().targetFrameRate, frameStart);
        }
    }
    int status = 0;
    // Must come before the shutdown, while the renderer still exists. A failure changes only the
    // exit status, so the report and the settings are still written.
    if (!options.screenshot.empty() && !backEnds->render->saveScreenshot(options.screenshot)) {
        status = 1;
    }
    if (options.report) {
        RunReport::Print(std::cout);
    }
    // The loop may have ended on its frame count, in which case nobody has asked the engine to
    // quit yet.
    engine.quit();
    engine::SettingsStore::instance().save();
    // The overlay was created on the render system that the engine owns, so it is released before
    // the engine shuts down.
    backEnds->overlay.reset();
    engine.shutdown();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = RunnerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "runner: " << error << "\nTry 'runner --help' for the options.\n";
        return 2;
    }
    // Reached only when all arguments parsed: --help beside an unknown option gives the error and
    // status 2.
    if (options->help) {
        std::cout << RunnerOptions::usage();
        return 0;
    }
    return run(*options);
}

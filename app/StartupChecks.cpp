/*
 * Tests the input script, the start scene, the data folder and the display before a window is
 * opened, and puts each failure into words for the user. Nothing is printed here: the caller gets
 * the text and decides whether to stop or to go on headless. The display test reads only
 * environment variables, so opening a window can still fail after it passes.
 */
#include "StartupChecks.h"

#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder that cannot be opened sets ec and gives an empty list. The names are sorted because
// directory order is unspecified.
std::string sceneNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(engine::Resources::root() / "Scenes", ec)) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const auto& n : names) {
        list += (list.empty() ? "" : ", ") + n;
    }
    return list;
}

// A variable that is set but empty counts as unset.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

} // namespace

std::optional<engine::InputScript> StartupChecks::LoadInput(const std::string& file, std::string& error) {
    std::string why;
    auto script = engine::InputScript::load(file, &why);
    if (!script) {
        error = "--input: " + why;
    }
    return script;
}

bool StartupChecks::SceneExists(const std::string& name, std::string& error) {
    if (engine::Resources::find("Scenes/" + name)) {
        return true;
    }
    error = "--scene: there is no scene '" + name + "' in " +
            (engine::Resources::root() / "Scenes").string() + " (scenes: " + sceneNames() + ")";
    return false;
}

bool StartupChecks::DataFolderWritable(const std::string& dataDir, std::string& error) {
    // Works from dataDir itself, because run() calls this before PersistentData::setPath.
    const fs::path folder = dataDir.empty() ? engine::PersistentData::path() : fs::path(dataDir);
    const std::string what = dataDir.empty() ? "the data folder " + folder.string() : "--data-dir " + dataDir;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that already exists is no error; the second test catches a plain file in its place.
    if (ec || !fs::is_directory(folder)) {
        error = what + ": cannot be created (" + (ec ? ec.message() : "not a folder") +
                "); nothing could be saved";
        return false;
    }
    const fs::path probe = folder / ".write-test";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "ok";
        // The text may sit in the stream's buffer until it is flushed, so without this a full disk
        // could go unnoticed by the test below.
        out.flush();
        if (!out) {
            error = what + ": cannot be written; nothing could be saved";
            fs::remove(probe, ec);
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

std::string StartupChecks::MissingDisplay() {
    // The driver is tested first: "dummy" shows no window even when DISPLAY is set.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        return "SDL_VIDEODRIVER=" + std::string(driver) + " shows no window";
    }
    if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
        return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    }
    return {};
}

void StartupChecks::FallBackToHeadless(RunnerOptions& options) {
    options.headless = true;
    options.fullscreen = false;
    // 0 means until the window closes, which cannot happen without a window. A count the user gave
    // is kept.
    if (options.frames == 0) {
        options.frames = kFallbackFrames;
    }
}

#pragma once

#include "RunnerOptions.h"
#include "engine/input/InputScript.h"

#include <optional>
#include <string>

// What the runner checks before it opens anything, so that a bad command line or an
// unusable machine ends with one clear line instead of a black window or a run that
// saves nothing.
class StartupChecks {
public:
    // The --input script, read and parsed; `error` names the file and the line.
    static std::optional<engine::InputScript> LoadInput(const std::string& file, std::string& error);
    // False, with `error` naming the scene and the scenes there are, when the start
    // scene does not exist.
    static bool SceneExists(const std::string& name, std::string& error);
    // Creates the data folder when missing and proves it takes a file.
    static bool DataFolderWritable(const std::string& dataDir, std::string& error);
    // Why no window can be shown here, or empty when a display is there to try.
    static std::string MissingDisplay();
    // Switches a windowed run to headless, bounded, so it never runs on unseen.
    static void FallBackToHeadless(RunnerOptions& options);
    static constexpr int kFallbackFrames = 600;
};

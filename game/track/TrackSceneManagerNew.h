#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

// Loading and unloading of scenes as routines, with progress and finish callbacks.
class TrackSceneManagerNew : public engine::Component {
    ENGINE_COMPONENT(TrackSceneManagerNew)
    engine::Routine LoadSceneAsync(std::string sceneName, std::function<void(float)> update,
                                   std::function<void()> finish);
    engine::Routine UnloadSceneAsync(std::string sceneName, std::function<void(float)> update,
                                     std::function<void()> finish);
};

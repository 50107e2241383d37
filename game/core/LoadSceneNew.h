#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

// Fields of the loading screen.
class LoadSceneBase : public engine::Component {
public:
    // False while start-up loading runs; true once every scene is loaded.
    static bool finished;

    float slider = 0;
    std::string loadingLbl;
    engine::Ref<engine::GameObject> AnchorBackground;
    engine::Ref<engine::GameObject> AnchorScreen;
    engine::Ref<engine::GameObject> AnchorDesign;
};

// The loading screen: brings the game's scenes in behind a progress bar, then
// raises `finished` and unloads its own scene.
class LoadSceneNew : public LoadSceneBase {
    ENGINE_COMPONENT(LoadSceneNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void update() override;

    static double roundLoadingTime(double seconds);
    // Forgets what a start-up in this process set up (settings, profile, missions, the
    // gateway, the loading flag), so that the next "LoadingScene" starts as a fresh launch.
    static void ResetStartUpState();
    static int frameRateForMemory();

private:
    engine::Routine loading();
    engine::Routine waitForLoad(std::shared_ptr<engine::AsyncOperation> op, float base, float share);
    void track(const std::string& category, const std::string& field, const std::string& value);
};

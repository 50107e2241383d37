/*
 * Runs start-up behind a progress bar. The awake method shows the loading screen and starts the
 * loading routine, which sets the frame rate, loads the saved models, waits for the SDK gateway,
 * requests remote settings, and then loads the menu scene and the city scenes one after another.
 * While a scene comes in, waitForLoad moves the slider that update draws. The finished flag turns
 * true after the scenesLoaded hooks have run; the screen is hidden a frame later and the loading
 * scene is unloaded last.
 */
#include "game/core/LoadSceneNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/io/SettingsStore.h"
#include "game/core/CoreHooks.h"
#include "game/core/DevicePerformanceEvaluator.h"
#include "game/core/GlobalInitNew.h"
#include "game/core/ISDKGateway.h"
#include "game/core/ModelCtr.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/RemoteManager.h"
#include "game/core/Strings.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(LoadSceneNew);

bool LoadSceneBase::finished = false;

void LoadSceneNew::fields(engine::FieldVisitor& v) {
    v("AnchorBackground", AnchorBackground);
    v("AnchorScreen", AnchorScreen);
    v("AnchorDesign", AnchorDesign);
}

int LoadSceneNew::frameRateForMemory() {
    switch (Global::DevicePerformanceEvaluator::MemoryLevel()) {
    case Global::PerformanceLevel::VeryLow:
        return 30;
    case Global::PerformanceLevel::Low:
        return 35;
    default:
        return 60;
    }
}

double LoadSceneNew::roundLoadingTime(double seconds) {
    // One decimal, halves to even (2.25 -> 2.2, 2.75 -> 2.8).
    return std::nearbyint(seconds * 10.0) / 10.0;
}

void LoadSceneNew::awake() {
    slider = 0;
    loadingLbl = Strings::Get(LanguageKey::START_APP_LOADING);
    if (AnchorBackground) {
        AnchorBackground->setActive(true);
    }
    if (AnchorScreen) {
        AnchorScreen->setActive(true);
    }
    if (AnchorDesign) {
        AnchorDesign->setActive(false);
    }
    startRoutine(loading());
}

void LoadSceneNew::track(const std::string& category, const std::string& field, const std::string& value) {
    // Without a gateway the event is dropped silently, so loading can report at any point.
    if (ISDKGateway* sdk = ISDKGateway::Installed()) {
        sdk->TrackStartUpEvent(category, field, value);
    }
}

// Maps the progress of one scene onto its part of the bar: with base 0.25 and share 0.25, a
// progress of 0.5 puts the slider at 0.375.
engine::Routine LoadSceneNew::waitForLoad(std::shared_ptr<engine::AsyncOperation> op, float base,
                                          float share) {
    while (!op->isDone()) {
        slider = base + share * op->progress();
        co_await engine::nextFrame();
    }
}

engine::Routine LoadSceneNew::loading() {
    finished = false;
    engine::Time::setTargetFrameRate(frameRateForMemory());
    const double startTime = engine::Time::realtimeSinceStartup();
    DataModel::ModelCtr::Instance().Init();
    if (ISDKGateway* sdk = ISDKGateway::Installed()) {
        co_await sdk->InitSDK();
    } else {
        engine::Log::error(
            "no SDK gateway is installed; loading goes on without analytics or remote settings");
    }
    co_await engine::nextFrame();

    // The gateway is the configuration's source; it is up by now, so the request goes
    // through the bound channel with its time-out.
    if (ISDKGateway* source = ISDKGateway::Installed()) {
        Remote::RemoteManager::Instance().FetchRemoteData(*source);
    }
    track("UE", "view_show", "loading");
    track("startAPP_loading", "view_state", "首帧");
    GlobalInitNew* init = GlobalInitNew::Instance();
    // Copied by value, so the names stay valid across the frames this routine waits, whatever
    // happens to the object they came from.
    const std::vector<std::string> cities = init ? init->citiesScenename : std::vector<std::string>{};
    const std::string cityName = init ? init->cityScenename : std::string();
    const float n = static_cast<float>(cities.size());
    // The menu scene counts as one scene among the cities: three cities give it 0.25 of the bar
    // and leave 0.75 / 3 = 0.25 for each city. With no cities it takes the whole bar, and the
    // division by n below is not reached.
    const float merge = 1.0f / (n + 1.0f);

    auto& engine = engine::Engine::current();
    if (auto op = engine.loadSceneAsync("Merge")) {
        co_await waitForLoad(op, 0, merge);
    } else {
        engine::Log::error("the menu scene \"Merge\" cannot be loaded; going on without it");
    }
    for (std::size_t j = 0; j < cities.size(); ++j) {
        auto op = engine.loadSceneAsync(cities[j]);
        // A city that cannot be loaded is reported and skipped; the bar jumps over its share when
        // the next city starts, because the base is worked out from j.
        if (!op) {
            track("startAPP_loading", "view_state", "错误原因：" + cityName + "场景加载失败");
            continue;
        }
        const float share = (1 - merge) / n;
        co_await waitForLoad(op, merge + share * static_cast<float>(j), share);
    }

    // The hooks run before the time is taken and before finished is raised, so their work counts
    // as loading and is done when others see the flag.
    CoreHooks::RunSteps(CoreHooks::Step::scenesLoaded);
    const double loadingTime = roundLoadingTime(engine::Time::realtimeSinceStartup() - startTime);
    if (ISDKGateway* gateway = ISDKGateway::Installed()) {
        gateway->TrackStartUpEvent("startAPP_loading", "loading_time", loadingTime);
    }
    track("startAPP_loading", "view_state", "尾帧");
    finished = true;
    co_await engine::nextFrame();

    if (AnchorScreen) {
        AnchorScreen->setActive(false);
    }
    co_await engine::nextFrame();

    // If the scene cannot be unloaded, the loading object at least removes itself.
    if (!engine.unloadScene("LoadingScene")) {
        track("startAPP_loading", "view_state", "LoadingScene卸载失败");
        engine.destroy(gameObject());
    }
}

void LoadSceneNew::update() {
    // Hiding AnchorScreen at the end of loading also stops the bar; an unset anchor does not.
    if (!engine::ImmediateGui::enabled() || (AnchorScreen && !AnchorScreen->activeInHierarchy())) {
        return;
    }
    // Until the interface kit draws the loading screen, a plain bar near the bottom.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const glm::vec4 frame(w * 0.1f, h * 0.8f, w * 0.8f, 24);
    engine::ImmediateGui::box(frame, engine::Color(0.1f, 0.1f, 0.12f, 0.9f));
    engine::ImmediateGui::box({frame.x + 3, frame.y + 3, (frame.z - 6) * slider, frame.w - 6},
                              engine::Color::fromBytes(255, 174, 0));
    engine::ImmediateGui::text({frame.x, frame.y - 30}, loadingLbl, 22);
}

void LoadSceneNew::ResetStartUpState() {
    engine::SettingsStore::resetInstance();
    PlayerInfoNew::ResetInstance();
    GlobalInitNew::ResetForTests();
    ISDKGateway::ResetInstalledForTests();
    CoreHooks::RunTestResets();
    finished = false;
}

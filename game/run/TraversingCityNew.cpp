/*
 * Moves the run to its next city behind a camera flash and then returns to the running state.
 * Begin sets the pace: it waits out the fade-in, then changes the city, resets the camera and lays
 * track with a frame between the steps, and waits for the hold to near its end. changeCity stores
 * the runner's new place in position, which resetCamera reads a frame later, so the two must keep
 * that order.
 */
#include "game/run/TraversingCityNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/run/CameraCullingNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterRenderingNew.h"
#include "game/run/GameNew.h"
#include "game/track/CityNew.h"
#include "game/track/TrackControllerNew.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_REGISTER_COMPONENT(TraversingCityNew);

namespace {
// The running state takes over this long before the hold of the flash is over.
constexpr float kRunningLead = 0.1f;
} // namespace

TraversingCityNew* TraversingCityNew::Instance() {
    return engine::Engine::hasCurrent() ? engine::Engine::current().findObjectOfType<TraversingCityNew>(true)
                                        : nullptr;
}

GameNew* TraversingCityNew::game() const {
    return GameNew::Instance();
}

TrackControllerNew* TraversingCityNew::trackController() const {
    return TrackControllerNew::Existing();
}

CharacterCameraNew* TraversingCityNew::characterCamera() const {
    return CharacterCameraNew::Instance();
}

FadeDataNew TraversingCityNew::startFade() {
    // The culling component is kept once found; the search repeats only while there is none.
    if (!cameraCulling) {
        if (auto* camera = characterCamera()) {
            cameraCulling = camera->getComponent<CameraCullingNew>();
        }
    }
    if (auto* culling = cameraCulling.get()) {
        return culling->SetToAndThenBack();
    }
    // Without a flash the crossing keeps its rhythm, only unseen.
    engine::Log::warning("The run camera has no CameraCullingNew; the city changes without a flash.");
    return FadeDataNew{};
}

void TraversingCityNew::changeCity() {
    GameNew* g = game();
    TrackControllerNew* track = trackController();
    // On this early exit position keeps its earlier value, and resetCamera still uses it.
    if (!g || !track) {
        engine::Log::warning("No track controller: the run stays in its city.");
        return;
    }
    // The city has to change first, because the runner is then placed on the track that results.
    track->ChangeToNextCity(true);
    // A scene without a runner keeps the camera where the runner would stand.
    position = g->Character() ? g->Character()->PlaceOnTrack(*track) : g->RunnerPosition();
}

void TraversingCityNew::resetCamera() {
    if (auto* camera = characterCamera()) {
        camera->Reset(position, glm::quat(1, 0, 0, 0), true);
    }
}

void TraversingCityNew::layTrackInNewCity() {
    GameNew* g = game();
    if (!g) {
        return;
    }
    g->LayTrackChunks();
    TrackControllerNew* track = trackController();
    CityNew* city = track ? track->GetCurrentCity() : nullptr;
    if (CharacterRenderingNew* rendering = CharacterRenderingNew::Instance()) {
        // With no track controller or no current city, the snow is switched off.
        rendering->ActivateSnow(city && city->allowSnow);
    }
}

void TraversingCityNew::backToRunning() {
    if (GameNew* g = game()) {
        g->ChangeState(g->running.get());
    }
}

engine::Routine TraversingCityNew::Begin() {
    progress = 0;
    ao.reset();
    const FadeDataNew fade = startFade();
    float t = 0;
    while (t < fade.fadeInDuration) {
        co_await engine::nextFrame();
        t += engine::Time::deltaTime();
    }
    // The hold is timed from the end of the fade-in, so the count restarts; the three frames spent
    // on the steps below count towards it.
    t = 0;
    changeCity();
    co_await engine::nextFrame();
    t += engine::Time::deltaTime();
    resetCamera();
    co_await engine::nextFrame();
    t += engine::Time::deltaTime();
    layTrackInNewCity();
    co_await engine::nextFrame();
    t += engine::Time::deltaTime();
    // With a hold of 0.5 and three frames of 0.02, this waits from 0.06 until 0.4. When the hold
    // is shorter than the steps took, the loop is skipped and running resumes at once.
    while (t < fade.onDuration - kRunningLead) {
        co_await engine::nextFrame();
        t += engine::Time::deltaTime();
    }
    backToRunning();
}

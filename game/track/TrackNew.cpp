/*
 * Gives one city's track its lane geometry and its set of sub-scenes. On waking it measures the
 * lane spacing, loads the city by name, joins the track controller and indexes the city's
 * sub-scenes by order; pieces are later filed through that index. The music and the flypack
 * permission follow currentSubSceneId, which Restart sets back to 0.
 */
#include "game/track/TrackNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackPieceNew.h"

#include <limits>

ENGINE_REGISTER_COMPONENT(TrackNew);

void TrackNew::fields(engine::FieldVisitor& v) {
    v("MapType", mapType);
    v("cityName", cityName);
    v("trackLeft", trackLeft);
    v("trackRight", trackRight);
    v("numberOfTracks", numberOfTracks);
    v("cleanUpDistance", cleanUpDistance);
    v("aheadDistance", aheadDistance);
}

void TrackNew::awake() {
    // Needs two lanes or more, as the divisor is the number of gaps: markers 40 apart with three
    // lanes give 40 / 2 = 20. Otherwise the default spacing stays.
    if (numberOfTracks > 1 && trackLeft && trackRight) {
        trackSpacing = glm::length(markerLocal(trackRight) - markerLocal(trackLeft)) /
                       static_cast<float>(numberOfTracks - 1);
    }
    if (!city) {
        city = CityNew::Load(cityName);
    }
    if (!city) {
        engine::Log::error(cityName + " is not exit in Resources/CityNew fold.");
        return;
    }
    TrackControllerNew::Instance().AddTrack(cityName, *this);
    registered_ = true;
    for (auto& sub : city->subScenes) {
        // A length of -1 stands for no limit, so it becomes the largest int and later comparisons
        // need no special case.
        if (sub.minLength == -1) {
            sub.minLength = std::numeric_limits<int>::max();
        }
        if (sub.maxLength == -1) {
            sub.maxLength = std::numeric_limits<int>::max();
        }
        // The map points into the city's own sub-scenes, so they must stay where they are while
        // the track uses them. A second sub-scene with the same order is ignored, because emplace
        // keeps the first.
        subScenes.emplace(sub.order, &sub);
    }
    Restart();
}

void TrackNew::onDestroy() {
    // A track whose city failed to load never registered, and HasInstance keeps teardown from
    // creating a controller just to leave it.
    if (registered_ && TrackControllerNew::HasInstance()) {
        TrackControllerNew::Instance().RemoveTrack(cityName, this);
    }
}

void TrackNew::Restart() {
    for (auto& [order, sub] : subScenes) {
        sub->Restart();
    }
    currentSubSceneId = 0;
}

bool TrackNew::AddToChunks(TrackPieceNew& piece) {
    auto it = subScenes.find(piece.subscene);
    if (it == subScenes.end()) {
        engine::Log::error(
            engine::Log::format(piece.subscene, " is not exit in ", cityName, "'s subScenes."));
        return false;
    }
    it->second->AddToDict(piece);
    return true;
}

int TrackNew::ChangeToNextSubScene(int subOrder) {
    if (subScenes.count(subOrder) && !subScenes.empty()) {
        // Wraps to the first after the last: with three sub-scenes, 1 leads to 2 and 2 leads to 0.
        // This counts on orders running from 0 without gaps. An unknown order leaves the current
        // id unchanged.
        currentSubSceneId = (subOrder + 1) % static_cast<int>(subScenes.size());
    }
    return currentSubSceneId;
}

SubSceneNew* TrackNew::GetSubSceneByName(int subOrder) {
    auto it = subScenes.find(subOrder);
    if (it != subScenes.end()) {
        return it->second;
    }
    // An unknown order is logged, then answered with the current sub-scene or, failing that, the
    // one of lowest order. The result is null only when the track has no sub-scenes.
    engine::Log::error(engine::Log::format(cityName, " does not contain ", subOrder));
    auto current = subScenes.find(currentSubSceneId);
    if (current != subScenes.end()) {
        return current->second;
    }
    return subScenes.empty() ? nullptr : subScenes.begin()->second;
}

SubSceneNew* TrackNew::CurrentSubScene() {
    auto it = subScenes.find(currentSubSceneId);
    if (it != subScenes.end()) {
        return it->second;
    }
    return subScenes.empty() ? nullptr : subScenes.begin()->second;
}

void TrackNew::ChangeBackgroundMusic() {
    if (auto* sub = CurrentSubScene()) {
        AudioPlayerNew::instance().PlayMusic(sub->mainMusic, 0.5f, 0.5f, 0.5f);
    }
}

bool TrackNew::AllowFlypack() {
    auto* sub = CurrentSubScene();
    return sub && sub->allowFlypack;
}

glm::vec3 TrackNew::markerLocal(const engine::Ref<engine::GameObject>& marker) const {
    // Relative to the track object: the track's own place in the world enters once,
    // through GetPosition, not again through the lane x.
    return marker ? transform().inverseTransformPoint(marker->transform().position()) : glm::vec3(0);
}

glm::vec3 TrackNew::GetPosition(float x, float z) const {
    glm::vec3 left = trackLeft ? trackLeft->transform().position() : transform().position();
    return left + glm::vec3(x, 0, z);
}

// Lane indices count from the middle, not from the left. With markers at local x 0 and 40 and a
// spacing of 20, indices -1, 0 and 1 give 0, 20 and 40.
float TrackNew::GetTrackX(int trackIndex) const {
    return (markerLocal(trackLeft).x + markerLocal(trackRight).x) / 2 +
           trackSpacing * static_cast<float>(trackIndex);
}

void TrackNew::SetTrackPosition() {
    // Cities stand side by side, 500 apart in x by order, so order 2 lies at x 1000.
    float order = city ? static_cast<float>(city->order) : 0.0f;
    transform().setPosition({order * deltaX, 0, 0});
}

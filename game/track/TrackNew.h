#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/track/CityNew.h"
#include "game/track/MapType.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

class TrackPieceNew;

// The track of one city: its lane markers, look-ahead and clean-up distances, and its
// sub-scenes. One lives in each city scene and registers with the track controller.
class TrackNew : public engine::Component {
    ENGINE_COMPONENT(TrackNew)

    MapType mapType = MapType::General;
    std::string cityName;
    engine::Ref<engine::GameObject> trackLeft;
    engine::Ref<engine::GameObject> trackRight;
    int numberOfTracks = 3;
    int currentSubSceneId = 0;
    float cleanUpDistance = 2000;
    std::map<int, SubSceneNew*> subScenes;
    float aheadDistance = 700;
    float trackSpacing = 20;
    std::unique_ptr<CityNew> city;
    static constexpr float deltaX = 500;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    void Restart();
    // False (with the error) when the piece names a sub-scene the city lacks.
    bool AddToChunks(TrackPieceNew& piece);
    int ChangeToNextSubScene(int subOrder);
    SubSceneNew* GetSubSceneByName(int subOrder);
    SubSceneNew* CurrentSubScene();
    void ChangeBackgroundMusic();
    bool AllowFlypack();
    glm::vec3 GetPosition(float x, float z) const;
    float GetTrackX(int trackIndex) const;
    void SetTrackPosition();
    CityNew* City() const { return city.get(); }

private:
    glm::vec3 markerLocal(const engine::Ref<engine::GameObject>& marker) const;
    bool registered_ = false;
};

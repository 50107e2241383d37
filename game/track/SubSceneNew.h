#pragma once

#include "engine/core/Ref.h"
#include "game/track/TrackPieceTypeNew.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class TrackPieceNew;

// A stretch of a city with its own music, length window and piece sets.
class SubSceneNew {
public:
    using PieceList = std::vector<engine::Ref<TrackPieceNew>>;

    float LastZ = 0;
    std::string mainMusic;
    int minLength = 0;
    std::map<TrackPieceTypeNew, PieceList> trackPieces;
    int maxLength = 0;
    int order = 0;
    bool allowFlypack = true;
    bool allowCityEnd = false;
    float lowestPoint = 0;

    static SubSceneNew FromJson(const nlohmann::ordered_json& json);

    void Restart();
    void AddToDict(TrackPieceNew& tp);
    std::map<TrackPieceTypeNew, PieceList>& TrackPieces() { return trackPieces; }
    // The list of a type, or null when the sub-scene has none.
    const PieceList* Find(TrackPieceTypeNew type) const;
};

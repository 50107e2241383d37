/*
 * Reads a sub-scene's settings from JSON and keeps its pieces in one list per type, ordered by
 * rising zMinimum.
 */
#include "game/track/SubSceneNew.h"

#include "engine/core/GameObject.h"
#include "game/track/TrackPieceNew.h"

SubSceneNew SubSceneNew::FromJson(const nlohmann::ordered_json& json) {
    SubSceneNew s;
    s.mainMusic = json.value("mainMusic", std::string());
    s.minLength = json.value("minLength", 0);
    s.maxLength = json.value("maxLength", 0);
    s.order = json.value("order", 0);
    s.allowFlypack = json.value("allowFlypack", true);
    s.allowCityEnd = json.value("allowCityEnd", false);
    s.lowestPoint = json.value("lowestPoint", 0.0f);
    return s;
}

// Sinks the pieces to y -1000 but leaves their x and z, and lets the sub-scene's length count
// start again from 0.
void SubSceneNew::Restart() {
    for (auto& [type, list] : trackPieces) {
        for (auto& piece : list) {
            if (auto* p = piece.get()) {
                auto& t = p->transform();
                glm::vec3 pos = t.position();
                t.setPosition({pos.x, -1000.0f, pos.z});
            }
        }
    }
    LastZ = 0;
}

void SubSceneNew::AddToDict(TrackPieceNew& tp) {
    auto& list = trackPieces[tp.trackPieceType];
    for (auto& existing : list) {
        if (existing.get() == &tp) {
            return; // a piece that starts twice is still one candidate
        }
    }
    // Finds the first live entry whose zMinimum is not below the new one; empty refs are stepped
    // over. With 0, 100 and 200 listed, a new 100 goes in front of the old 100.
    auto at = list.begin();
    while (at != list.end() && (!at->get() || (*at)->zMinimum < tp.zMinimum)) {
        ++at;
    }
    list.insert(at, engine::Ref<TrackPieceNew>(&tp));
}

const SubSceneNew::PieceList* SubSceneNew::Find(TrackPieceTypeNew type) const {
    auto it = trackPieces.find(type);
    return it == trackPieces.end() ? nullptr : &it->second;
}

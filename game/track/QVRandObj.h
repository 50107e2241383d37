/*
 * Holds a decoration's kind, map type and weight as loaded data, and the renderer that placing and
 * hiding it switch.
 */
#pragma once

#include "engine/core/Component.h"
#include "game/track/MapType.h"
#include "game/track/QVRandObjType.h"

#include <glm/glm.hpp>

// One roadside decoration: hidden until placed.
class QVRandObj : public engine::Component {
    ENGINE_COMPONENT(QVRandObj)
    QVRandObjType ObjType = QVRandObjType::SnowMan;
    MapType mapType = MapType::General;
    int Weight = 1;
    // Looked up on awake and left out of the fields below, so it is not set from data.
    engine::Ref<engine::Component> meshRenderer;

    void fields(engine::FieldVisitor& v) override {
        v("ObjType", ObjType);
        // The data key is spelled MapType, unlike the member, and has to match the stored data.
        v("MapType", mapType);
        v("Weight", Weight);
    }
    void awake() override;
    void Active(const glm::vec3& position, float angleY);
    void DeActive();
};

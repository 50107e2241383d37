#pragma once

#include "engine/core/Event.h"
#include "game/track/BaseONew.h"
#include "game/track/ITouchByCharacterNew.h"

#include <glm/glm.hpp>

// A board on the water that the runner rides: touched, it keeps its distance to the
// runner until it reaches its end.
class WaterBoardNew : public BaseONew, public ITouchByCharacterNew {
    ENGINE_COMPONENT(WaterBoardNew)
    float distance = 0;
    float MoveZ = 0;
    float endZ = 0;
    float offset = 0;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> end;
    glm::vec3 originLPos{0};
    int x = 1;
    bool beTouchedFirstUpdate = true;

    inline static engine::Event<int> GetOnWaterBoard;
    inline static engine::Event<int> GetOffWaterBoard;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void OnActivate() override;
    void OnDeactivate() override { setEnabled(false); }
    bool BeTouched() override;
    void lateUpdate() override;
    static int LaneOf(float targetX) { return targetX < -10 ? 0 : targetX > 10 ? 2 : 1; }
};

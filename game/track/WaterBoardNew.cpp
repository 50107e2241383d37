/*
 * Moves a board along with the runner from the first touch until it reaches endZ. OnActivate
 * resets the board and arms the touch, BeTouched fixes the gap and enables the component, and
 * lateUpdate keeps the gap until the end. The static events report the same lane number on getting
 * on and off.
 */
#include "game/track/WaterBoardNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/run/CharacterNew.h"
#include "game/track/TrackPieceNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(WaterBoardNew);

namespace {
float runnerZ() {
    const CharacterNew* runner = CharacterNew::Instance();
    return runner ? runner->z : 0.0f;
}
} // namespace

void WaterBoardNew::fields(engine::FieldVisitor& v) {
    v("distance", distance);
    v("MoveZ", MoveZ);
    v("target", target);
    v("end", end);
}

void WaterBoardNew::awake() {
    if (!target) {
        target = &gameObject();
    }
    originLPos = target->transform().localPosition();
    distance = std::max(0.0f, distance);
    if (auto* box = getComponent<engine::BoxCollider>()) {
        glm::vec3 size = box->size();
        // Cuts `distance` off the near end of the box. A centred box 30 long with distance 10
        // covered -15 to 15; it now sits at -5 with length 20 and centre 10, covering -5 to 15.
        transform().setLocalPosition({0, 0, distance - size.z / 2});
        size.z = std::max(0.0f, size.z - distance);
        box->setSize(size);
        box->setCenter({box->center().x, box->center().y, size.z / 2});
    }
    BaseONew::awake();
    OnDeactivate();
}

void WaterBoardNew::OnActivate() {
    beTouchedFirstUpdate = true;
    target->transform().setLocalPosition(originLPos);
    // MoveZ counts from the reset position, so the target must be put back first.
    endZ = end ? end->transform().position().z : target->transform().position().z + MoveZ;
}

bool WaterBoardNew::BeTouched() {
    // Later touches report whether the ride is still going and raise no second event.
    if (!beTouchedFirstUpdate) {
        return enabled();
    }
    beTouchedFirstUpdate = false;
    offset = target->transform().position().z - runnerZ();
    // Lanes lie either side of the piece's middle, wherever its city stands.
    float laneX = target->transform().position().x;
    // With the target at x 620 and its piece at 600, laneX is 20 and LaneOf gives lane 2.
    if (auto* piece = getComponentInParent<TrackPieceNew>()) {
        laneX -= piece->transform().position().x;
    }
    x = LaneOf(laneX);
    GetOnWaterBoard.raise(x);
    setEnabled(true);
    return true;
}

void WaterBoardNew::lateUpdate() {
    auto& t = target->transform();
    glm::vec3 p = t.position();
    t.setPosition({p.x, p.y, runnerZ() + offset});
    if (t.position().z >= endZ) {
        setEnabled(false);
        GetOffWaterBoard.raise(x);
    }
}

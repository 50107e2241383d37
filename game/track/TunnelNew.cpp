/*
 * Measures a tunnel or stair once at awake and tells the running state when the player enters or
 * leaves its collider. The stored length and slope feed both those calls and the height queries.
 */
#include "game/track/TunnelNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/run/RunningNew.h"
#include "game/track/TrackPhysics.h"

ENGINE_REGISTER_COMPONENT(TunnelNew);

void TunnelNew::fields(engine::FieldVisitor& v) {
    v("slope", slope);
    v("tunnelType", type);
    v("fadeInOut", fadeInOut);
    v("start", start);
    v("end", end);
}

void TunnelNew::awake() {
    // Without both markers the length comes from TrackPhysics and the slope keeps its field value.
    if (!start || !end) {
        tunnelLength = TrackPhysics::Depth(gameObject());
        return;
    }
    glm::vec3 s = start->transform().position();
    glm::vec3 e = end->transform().position();
    tunnelLength = e.z - s.z;
    // A stair of no length has no slope to speak of.
    slope = tunnelLength != 0 ? (e.y - s.y) / tunnelLength : 0.0f;
}

void TunnelNew::Enter() {
    inTunnel = true;
    float fade = fadeInOut ? fadeInOut->transform().position().z : 0.0f;
    switch (type) {
    case TunnelType::TunnelNew:
        if (RunningNew* running = RunningNew::Instance()) {
            running->StartTunnel(tunnelLength);
        }
        break;
    case TunnelType::Upstair:
        if (RunningNew* running = RunningNew::Instance()) {
            running->StartUpstair(tunnelLength, slope);
        }
        // Going up, the fade spans from the fade marker to the end; going down, from the start to
        // the marker. A marker at 140 and an end at 160 give startZ 140 and distance 20.
        fadeDistance = (end ? end->transform().position().z : 0.0f) - fade;
        startZ = fade;
        break;
    case TunnelType::Downstair:
        if (RunningNew* running = RunningNew::Instance()) {
            running->StartDownstair(tunnelLength, slope);
        }
        startZ = start ? start->transform().position().z : 0.0f;
        fadeDistance = fade - startZ;
        break;
    case TunnelType::None:
        break;
    }
}

void TunnelNew::Leave() {
    RunningNew* running = RunningNew::Instance();
    if (running && type == TunnelType::Downstair) {
        running->EndDownstair();
    } else if (running && type == TunnelType::Upstair) {
        running->EndUpstair();
    }
    inTunnel = false;
}

void TunnelNew::onTriggerEnter(engine::Collider& other) {
    if (other.tag() == "Player") {
        Enter();
    }
}

void TunnelNew::onTriggerExit(engine::Collider& other) {
    if (other.tag() == "Player") {
        Leave();
    }
}

// Here z is the distance from the start, not a world position: with slope 0.2, length 60 and start
// height 0, z 30 gives 6, and from 60 on the end height holds.
float TunnelNew::GetYFromZ(float z) const {
    float y0 = start ? start->transform().position().y : 0.0f;
    return z < tunnelLength ? slope * z + y0 : GetEndY();
}

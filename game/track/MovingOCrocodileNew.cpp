#include "game/track/MovingOCrocodileNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/track/TrackSeams.h"

ENGINE_REGISTER_COMPONENT(MovingOCrocodileNew);

float MovingOCrocodileNew::Distance() const {
    return transform().position().z - TrackSeams::characterZ();
}

void MovingOCrocodileNew::OnActivate() {
    MovingONew::OnActivate();
    if (!runClip.empty()) {
        TrackSeams::crossFade(gameObject(), runClip, 0);
    }
    firstPlayAttackClip = true;
}

void MovingOCrocodileNew::update() {
    Move();
    temp = Distance();
    if (firstPlayAttackClip && temp < trigger) {
        firstPlayAttackClip = false;
        if (!attackClip.empty()) {
            TrackSeams::crossFade(gameObject(), attackClip, 0);
        }
        if (!audioClip.empty()) {
            AudioPlayerNew::instance().PlaySound(audioClip, true);
        }
    }
}

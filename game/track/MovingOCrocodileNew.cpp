/*
 * Drives a crocodile's run and its single attack per activation. OnActivate starts the run clip
 * and arms the attack; update moves the child and fires the attack clip and sound once the
 * distance falls below trigger.
 */
#include "game/track/MovingOCrocodileNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/run/CharacterNew.h"
#include "game/track/TrackAnimation.h"

ENGINE_REGISTER_COMPONENT(MovingOCrocodileNew);

void MovingOCrocodileNew::awake() {
    MovingONew::awake();
    // The attack moves the neck alone, over the run clip.
    if (auto* n = neck.get(); n && !attackClip.empty()) {
        TrackAnimation::Mix(gameObject(), attackClip, n->transform(), 2);
    }
    firstPlayAttackClip = false;
}

float MovingOCrocodileNew::Distance() const {
    return transform().position().z - CharacterNew::CurrentZ();
}

void MovingOCrocodileNew::OnActivate() {
    MovingONew::OnActivate();
    if (!runClip.empty()) {
        TrackAnimation::CrossFade(gameObject(), runClip, 0);
    }
    firstPlayAttackClip = true;
}

void MovingOCrocodileNew::OnDeactivate() {
    MovingONew::OnDeactivate();
    TrackAnimation::Stop(gameObject());
}

void MovingOCrocodileNew::update() {
    Move();
    // Measured from the object's own place, not from the moving child.
    temp = Distance();
    // The flag is cleared on the first hit, so the attack does not restart every frame. With a
    // trigger of 150, a distance of exactly 150 does not fire yet.
    if (firstPlayAttackClip && temp < trigger) {
        firstPlayAttackClip = false;
        if (!attackClip.empty()) {
            TrackAnimation::CrossFade(gameObject(), attackClip, 0);
        }
        if (!audioClip.empty()) {
            AudioPlayerNew::instance().PlaySound(audioClip, true);
        }
    }
}

/*
 * Fades to a clip and plays an optional sound when a collider on the character layer enters the
 * trigger that the base class subscribed to.
 */
#include "game/track/TriggerOAnimationNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/track/TrackAnimation.h"

ENGINE_REGISTER_COMPONENT(TriggerOAnimationNew);

void TriggerOAnimationNew::TriggerOnEnter(engine::Collider& other) {
    if (!IsCharacter(other)) {
        return;
    }
    // This only logs; the call goes on, so the sound can still play.
    if (triggerClip.empty()) {
        engine::Log::warning("triggerClip is null Or " + gameObject().name() +
                             "'s animation has not triggerClip.");
    }
    TrackAnimation::CrossFade(gameObject(), triggerClip, 0.2f);
    if (!triggerAudio.empty()) {
        AudioPlayerNew::instance().PlaySound(triggerAudio, true);
    }
}

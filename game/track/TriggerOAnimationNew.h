#pragma once

#include "game/track/TriggerONew.h"

// A trigger object that plays a clip and a sound when the runner reaches its trigger.
class TriggerOAnimationNew : public TriggerONew {
    ENGINE_COMPONENT(TriggerOAnimationNew)
    std::string triggerAudio;
    std::string triggerClip;

    void fields(engine::FieldVisitor& v) override {
        TriggerONew::fields(v);
        v("triggerAudio", triggerAudio);
        v("triggerClip", triggerClip);
    }
    void TriggerOnEnter(engine::Collider& other) override;
};

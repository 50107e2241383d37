#pragma once

#include "game/track/TriggerONew.h"

// A trigger object whose first child rises from its authored place to the object's
// own while the runner closes in.
class TriggerOMoveOCrocodileNew : public TriggerONew {
    ENGINE_COMPONENT(TriggerOMoveOCrocodileNew)
    bool moveFirstUpdate = false;
    std::string transitionClip;
    std::string triggerClip;
    float transitionClipLength = 0;
    float rate = 0;
    float time = 0;
    float delayTime = 0;
    engine::Ref<engine::GameObject> child;
    float originLPosZForChild = 0;

    void fields(engine::FieldVisitor& v) override {
        TriggerONew::fields(v);
        v("transitionClip", transitionClip);
        v("triggerClip", triggerClip);
        v("transitionClipLength", transitionClipLength);
    }
    void awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void TriggerOnEnter(engine::Collider& other) override;
    void update() override;
};

#pragma once

#include "engine/core/Event.h"
#include "game/track/BaseONew.h"

#include <string>

class OnTriggerObjectNew;

// An object that starts an animation when the runner comes near: its child trigger is
// placed `interval` seconds of running before it.
class TriggerONew : public BaseONew {
public:
    float interval = 0;
    engine::Ref<OnTriggerObjectNew> onTrigger;
    std::string idleClip;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;
    void OnActivate() override;
    void OnDeactivate() override;
    virtual void TriggerOnEnter(engine::Collider& other);

protected:
    static bool IsCharacter(engine::Collider& other);

private:
    engine::EventHandle subscription_ = 0;
};

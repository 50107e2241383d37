#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Forwards trigger contacts of its object to whoever listens.
class OnTriggerObjectNew : public engine::Component {
    ENGINE_COMPONENT(OnTriggerObjectNew)
    engine::Event<engine::Collider&> OnEnter;
    engine::Event<engine::Collider&> OnExit;
    void onTriggerEnter(engine::Collider& other) override { OnEnter.raise(other); }
    void onTriggerExit(engine::Collider& other) override { OnExit.raise(other); }
};

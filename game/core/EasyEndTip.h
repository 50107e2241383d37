#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// Shows where the easy track ends; only with the developer switch on.
class EasyEndTip : public engine::Component {
    ENGINE_COMPONENT(EasyEndTip)
    engine::Ref<engine::GameObject> bottom;
    void fields(engine::FieldVisitor& v) override { v("bottom", bottom); }
    void awake() override;
    void onDestroy() override;

private:
    engine::EventHandle listening_ = 0;
};

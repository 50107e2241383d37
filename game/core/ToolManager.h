#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/FPSTool.h"

// Holds the developer tools; lives across scene loads.
class ToolManager : public engine::Component {
    ENGINE_COMPONENT(ToolManager)
    static ToolManager* Instance();
    engine::Ref<FPSTool> FpsTool;
    void fields(engine::FieldVisitor& v) override { v("FpsTool", FpsTool); }
    void awake() override;
};

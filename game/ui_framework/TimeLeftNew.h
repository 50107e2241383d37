#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class UILabel;
} // namespace engine

class TimeLeftBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    float time = 0;
    engine::Ref<engine::UILabel> frontLbl, timeLbl;
    engine::Ref<engine::GameObject> timeLeft;
};

// The parts of a "time left" line, for the screens that fill it.
class TimeLeftNew : public TimeLeftBase {
    ENGINE_COMPONENT(TimeLeftNew)
};

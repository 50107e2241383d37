#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UILabel;
}

// The digit on the revive offer's clock face.
class SaveMeAnimateClockNew : public engine::Component {
    ENGINE_COMPONENT(SaveMeAnimateClockNew)

    void fields(engine::FieldVisitor& v) override;
    // Shows the seconds left, to the nearest whole one (halves to even); amount is unused.
    void SetPercent(float amount, float timeLeft);

    engine::Ref<engine::UILabel> timeLabel;
};

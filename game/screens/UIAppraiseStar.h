#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UISprite;
}

// One star of the appraisal popup: its lit sprite over its background.
class UIAppraiseStar : public engine::Component {
    ENGINE_COMPONENT(UIAppraiseStar)

    void fields(engine::FieldVisitor& v) override;
    void SetLit(bool lit);
    bool IsLit() const;

    engine::Ref<engine::UISprite> starSprite;
    engine::Ref<engine::UISprite> bgSprite;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/PropTypeNew.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class UIProgressBar;
class UISprite;
} // namespace engine
class ActivePropNew;

// One row of the power-up timer list: the power-up's icon and a bar of its time left.
// The row follows the power-up's time and tells the list when it has run out.
class PropTimeItem : public engine::Component {
    ENGINE_COMPONENT(PropTimeItem)

    void fields(engine::FieldVisitor& v) override;

    void ResetItem(const std::shared_ptr<ActivePropNew>& prop, const std::string& spriteName);
    void RefreshTime(float leftTime);
    PropTypeNew PropType() const { return propType_; }

    std::function<void(PropTimeItem&)> OnTimeOver;
    std::shared_ptr<ActivePropNew> activeProp;
    engine::Ref<engine::UISprite> sprite;
    engine::Ref<engine::UIProgressBar> uISlider;

private:
    PropTypeNew propType_ = PropTypeNew::_notset;
};

#include "game/screens/PropTimeItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/track/ActivePropNew.h"

ENGINE_REGISTER_COMPONENT(PropTimeItem);

void PropTimeItem::fields(engine::FieldVisitor& v) {
    v("sprite", sprite);
    v("uISlider", uISlider);
}

void PropTimeItem::ResetItem(const std::shared_ptr<ActivePropNew>& prop, const std::string& spriteName) {
    // A row taken over by a new power-up of its kind stops following the old one, whose
    // end would otherwise remove the row under the new one.
    if (activeProp && activeProp != prop) {
        activeProp->onLeftTimeChange = nullptr;
    }
    activeProp = prop;
    propType_ = prop ? prop->PropType : PropTypeNew::_notset;
    if (sprite) {
        sprite->setSpriteName(spriteName);
    }
    if (uISlider) {
        uISlider->setValue(1);
    }
    if (!prop) {
        return;
    }
    // The row is the power-up's one listener; a weak handle, since the power-up may outlive
    // the row's scene.
    engine::Ref<PropTimeItem> me(this);
    prop->onLeftTimeChange = [me](float left) {
        if (me) {
            me->RefreshTime(left);
        }
    };
}

void PropTimeItem::RefreshTime(float leftTime) {
    if (!activeProp) {
        return;
    }
    const float duration = activeProp->Duration;
    if (uISlider) {
        uISlider->setValue(duration > 0 ? leftTime / duration : 0);
    }
    if (leftTime <= 0) {
        activeProp->onLeftTimeChange = nullptr;
        activeProp.reset();
        if (OnTimeOver) {
            OnTimeOver(*this);
        }
    }
}

/*
 * Exposes a card's two sprites to the field visitor and swaps the icon by sprite name, doing
 * nothing when no icon is set.
 */
#include "game/ui_framework/UICardNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UISprite.h"

ENGINE_REGISTER_COMPONENT(UICardNew);

void UICardBase::fields(engine::FieldVisitor& v) {
    v("bg", bg);
    v("icon", icon);
}

void UICardNew::Set(const std::string& iconName) {
    if (icon) {
        icon->setSpriteName(iconName);
    }
}

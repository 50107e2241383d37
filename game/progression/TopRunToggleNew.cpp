/*
 * Switches a leaderboard tab between its on and off looks, using the title colour remembered when
 * the component awakes.
 */
#include "game/progression/TopRunToggleNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

ENGINE_REGISTER_COMPONENT(TopRunToggleNew);

void TopRunToggleNew::fields(engine::FieldVisitor& v) {
    v("onBg", onBg);
    v("icon", icon);
    v("title", title);
}

// The colour must be read before the first Toggle(false), which paints the title white and would
// otherwise be remembered as the on colour.
void TopRunToggleNew::awake() {
    if (title) {
        titleColor = title->color();
    }
}

void TopRunToggleNew::Toggle(bool value) {
    for (auto* sprite : {onBg.get(), icon.get()}) {
        if (sprite) {
            sprite->gameObject().setActive(value);
        }
    }
    if (title) {
        title->setColor(value ? titleColor : engine::Color{1, 1, 1, 1});
    }
}

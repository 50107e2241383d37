/*
 * Switches a footer button between its selected and unselected looks, changing background, text
 * colour and outline together.
 */
#include "game/ui_framework/FootItemNew.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

void FootItemNew::fields(engine::FieldVisitor& v) {
    v("fill", fill);
    v("label", label);
    v("isFilled", isFilled);
}

void FootItemNew::SetFill(bool filled) {
    // An unchanged state touches neither part, so colours set elsewhere stay until the next real
    // switch.
    if (filled == isFilled) {
        return;
    }
    isFilled = filled;
    if (fill) {
        fill->setEnabled(filled);
    }
    if (label) {
        label->setColor(filled ? Sel : UnSel);
        label->setEffectStyle(filled ? engine::UIEffect::Outline : engine::UIEffect::None);
    }
}

void FootItemNew::SetLabel(const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

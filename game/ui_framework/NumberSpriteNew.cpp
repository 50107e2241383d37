/*
 * Lays out up to three digit sprites in a row after the lead sprite x. SetLevelNumber gives a
 * digit its image before reading its width, since makePixelPerfect can resize it and the next
 * position depends on that width. Digits not needed are disabled, and showDigit enables them again
 * for a longer number.
 */
#include "game/ui_framework/NumberSpriteNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <string>

ENGINE_REGISTER_COMPONENT(NumberSpriteNew);

namespace {
void showDigit(engine::UISprite* sprite, int digit) {
    if (!sprite) {
        return;
    }
    sprite->setEnabled(true);
    sprite->setSpriteName(NumberSpriteNew::kDigitPrefix + std::to_string(digit));
    sprite->makePixelPerfect();
}

int widthOf(const engine::UISprite* sprite) {
    return sprite ? sprite->width() : 0;
}

void placeAt(engine::UISprite* sprite, int localX) {
    if (sprite) {
        sprite->transform().setLocalPosition({static_cast<float>(localX), 0, 0});
    }
}

void hide(engine::UISprite* sprite) {
    if (sprite) {
        sprite->setEnabled(false);
    }
}
} // namespace

void NumberSpriteBase::fields(engine::FieldVisitor& v) {
    v("x", x);
    v("num3", num3);
    v("num2", num2);
    v("num1", num1);
}

void NumberSpriteNew::SetLevelNumber(int number) {
    number = std::clamp(number, 0, 999);
    // 407 splits into 4, 0 and 7.
    const int hundreds = number / 100, tens = number % 100 / 10, units = number % 10;
    const int lead = widthOf(x.get());
    showDigit(num1.get(), units);
    if (number >= 100) {
        showDigit(num3.get(), hundreds);
        showDigit(num2.get(), tens);
        placeAt(num3.get(), lead - kOverlap);
        placeAt(num2.get(), widthOf(num3.get()) + lead - 2 * kOverlap);
        // With a lead of 30 and digits 40 wide, the three stand at 20, 50 and 80, each overlapping
        // the one before by 10.
        placeAt(num1.get(), lead + widthOf(num2.get()) + widthOf(num3.get()) - 3 * kOverlap);
    } else if (number >= 10) {
        hide(num3.get());
        showDigit(num2.get(), tens);
        placeAt(num2.get(), lead);
        // Two digits do not overlap: the same widths give 30 and 70.
        placeAt(num1.get(), widthOf(num2.get()) + lead);
    } else {
        hide(num3.get());
        hide(num2.get());
        placeAt(num1.get(), lead);
    }
}

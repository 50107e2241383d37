/*
 * Fills a prize card from the template found for its kind and plays the card's appear clip. Show
 * writes the widgets and then have and total, which stay at -1 until a Show finds a template.
 * Appear and Stop touch only the animation, and each widget is optional and skipped when unset.
 */
#include "game/progression/UIChestRewardNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/core/SatIntNew.h"
#include "game/core/Strings.h"
#include "game/progression/PrizeModel.h"

ENGINE_REGISTER_COMPONENT(UIChestRewardNew);

void UIChestRewardNew::fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("fill", fill);
    v("numberLabel", numberLabel);
    v("descriptionLabel", descriptionLabel);
    v("animation", animation);
    v("iconSize", iconSize);
}

void UIChestRewardNew::Show(PrizeEntryTypeNew kind, int amount) {
    const PrizeEntryTemplateNew* look = PrizeModel::GetPrizeEntryTemplate(kind);
    if (!look) {
        engine::Log::error("There is not a PrizeEntryTemplateNew with the type of " +
                           PrizeEntryTypeName(kind));
        return;
    }
    look_ = *look;
    if (icon) {
        icon->setSpriteName(look->icon);
        icon->makePixelPerfect();
        if (fill && icon->height() > 0) {
            const float aspect = static_cast<float>(icon->width()) / static_cast<float>(icon->height());
            // The fill sprite sets the width and the icon's own aspect sets the height. With
            // iconSize 0.6, a fill 200 wide and an icon of 100 by 50, the icon becomes 120 by 60.
            // The aspect has to be taken before setWidth changes the icon.
            const int width = static_cast<int>(iconSize * static_cast<float>(fill->width()));
            icon->setWidth(width);
            icon->setHeight(aspect > 0 ? static_cast<int>(static_cast<float>(width) / aspect) : width);
        }
    }
    if (numberLabel) {
        numberLabel->setText(std::to_string(amount));
    }
    if (descriptionLabel) {
        descriptionLabel->setText(Strings::Get(look->description));
    }
    have = SatIntNew::sub(look->Have(), amount);
    total = look->Total();
}

float UIChestRewardNew::Appear() {
    if (!animation) {
        return 0;
    }
    // A result of 0 also covers a clip that would not start, so a caller never waits for it.
    engine::AnimationState* state = animation->state(kAppearClip);
    if (!state || !animation->play(kAppearClip)) {
        return 0;
    }
    return state->length();
}

void UIChestRewardNew::Stop() {
    if (animation) {
        animation->stop();
    }
}

#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/progression/ChestTypeNew.h"
#include "game/progression/PrizeEntryTemplateNew.h"

#include <optional>

// One prize card of a chest: the prize kind's icon sized to the card, the amount and the
// kind's description.
class UIChestRewardNew : public engine::Component {
    ENGINE_COMPONENT(UIChestRewardNew)
public:
    static constexpr const char* kAppearClip = "Appear";

    void fields(engine::FieldVisitor& v) override;

    // Leaves the card as it was when the kind has no look.
    void Show(PrizeEntryTypeNew kind, int amount);
    // Seconds of the appear clip, 0 without one.
    float Appear();
    void Stop();

    engine::Ref<engine::UISprite> icon, fill;
    engine::Ref<engine::UILabel> numberLabel, descriptionLabel;
    engine::Ref<engine::Animation> animation;
    float iconSize = 0.6f;
    int have = -1;
    int total = -1;

private:
    std::optional<PrizeEntryTemplateNew> look_;
};

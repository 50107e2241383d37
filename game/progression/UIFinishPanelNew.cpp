/*
 * Spreads a chest's prizes over a fixed set of cards and anchor points. InitUIChestRewards moves
 * the panel away, pairs card j with prize j and fills each card through its own Show. The panel's
 * Show then sets the button text, the sound and the animation, so the cards should be filled
 * before it. Hiding works by position alone and leaves the object active.
 */
#include "game/progression/UIFinishPanelNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/Strings.h"
#include "game/fx/AudioPlayerNew.h"

ENGINE_REGISTER_COMPONENT(UIFinishPanelNew);

void UIFinishPanelNew::fields(engine::FieldVisitor& v) {
    v("uiChestRewards", uiChestRewards);
    v("points", points);
    v("okLabel", okLabel);
    v("animation", animation);
}

void UIFinishPanelNew::Hide() {
    transform().setLocalPosition({0, kHiddenY, 0});
}

int UIFinishPanelNew::AnchorFor(int j, int count) {
    if (count == 1) {
        return 4;
    }
    if (count == 2) {
        return j == 0 ? 3 : 5;
    }
    // From three prizes on, cards 0 to 2 take anchors 0 to 2 and later cards every second one: j =
    // 3 gives 3, j = 4 gives 5.
    return j < 3 ? j : 2 * j - 3;
}

void UIFinishPanelNew::InitUIChestRewards(const std::vector<PrizeEntryNew>& prizes) {
    Hide();
    const int count = static_cast<int>(prizes.size());
    for (int j = 0; j < static_cast<int>(uiChestRewards.size()); ++j) {
        auto& card = uiChestRewards[static_cast<std::size_t>(j)];
        if (!card) {
            continue;
        }
        // Spare cards are switched off; prizes beyond the last card are not shown.
        card->gameObject().setActive(j < count);
        if (j >= count) {
            continue;
        }
        const int anchor = AnchorFor(j, count);
        if (anchor >= 0 && anchor < static_cast<int>(points.size()) &&
            points[static_cast<std::size_t>(anchor)]) {
            glm::vec3 at = points[static_cast<std::size_t>(anchor)]->transform().localPosition();
            // Three prizes keep the x of anchors 0 to 2 but take the height of anchor 5.
            if (count == 3 && points.size() > 5 && points[5]) {
                at.y = points[5]->transform().localPosition().y;
            }
            card->transform().setLocalPosition(at);
        }
        const PrizeEntryNew& prize = prizes[static_cast<std::size_t>(j)];
        card->Show(prize.itemType, prize.min);
    }
}

void UIFinishPanelNew::Show() {
    if (okLabel) {
        okLabel->setText(Strings::Get(LanguageKey::BOX_OPEN_SHOW_ALL_REWARD_BTN));
    }
    if (auto* audio = AudioPlayerNew::Instance()) {
        audio->PlaySound(kShowSound, true);
    }
    if (animation) {
        animation->play();
    }
}

/*
 * Fills a large label and a smaller one with the text for a reward. Each Setup method composes its
 * strings and hands them to showHidden, which sets them and leaves the large label transparent;
 * the caller then raises Alpha to reveal it. Coins are the exception: SetupCoins starts with empty
 * text and UpdateCoins supplies the amount, without touching the alpha.
 */
#include "game/screens/CelebrationPopupLabelTemplateNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/UpgradesNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(CelebrationPopupLabelTemplateNew);

namespace {
// "3" + " x " + "Score booster": an amount of a thing.
std::string countOf(int amount, LanguageKey thing) {
    return std::to_string(amount) + Strings::Get(LanguageKey::UI_CELEBRATION_GE) + Strings::Get(thing);
}
} // namespace

void CelebrationPopupLabelTemplateNew::fields(engine::FieldVisitor& v) {
    v("bigLabel", bigLabel);
    v("subLabel", subLabel);
    v("normalStateGO", normalStateGO);
}

// The content stays hidden after each enabling until setTexts switches it on, so the labels do not
// show an earlier reward's text.
void CelebrationPopupLabelTemplateNew::onEnable() {
    if (normalStateGO) {
        normalStateGO->setActive(false);
    }
}

void CelebrationPopupLabelTemplateNew::Init(int backgroundDepth) {
    if (auto* panel = gameObject().getComponent<engine::UIPanel>()) {
        // One above the background's depth, so the labels draw over it.
        panel->setDepth(backgroundDepth + 1);
    }
}

float CelebrationPopupLabelTemplateNew::Alpha() const {
    return bigLabel ? bigLabel->alpha() : 0.0f;
}

// Fades the large label alone; the smaller one keeps its own alpha. Values outside 0 to 1 are
// clamped.
void CelebrationPopupLabelTemplateNew::Alpha(float value) {
    if (bigLabel) {
        bigLabel->setAlpha(std::clamp(value, 0.0f, 1.0f));
    }
}

std::string CelebrationPopupLabelTemplateNew::CoinsText(int amount) {
    return TextFormatNew::Arg0(Strings::Get(LanguageKey::CELEBRATION_POPUP_COINS_AMOUNT),
                               TextFormatNew::Grouped(amount));
}

std::string CelebrationPopupLabelTemplateNew::KeysText(int amount) {
    // Any amount below 2 takes the singular text, 0 included.
    const LanguageKey key =
        amount < 2 ? LanguageKey::CELEBRATION_POPUP_KEY_AMOUNT : LanguageKey::CELEBRATION_POPUP_KEYS_AMOUNT;
    return TextFormatNew::Arg0(Strings::Get(key), std::to_string(amount));
}

void CelebrationPopupLabelTemplateNew::setTexts(const std::string& big, const std::string& sub) {
    if (normalStateGO) {
        normalStateGO->setActive(true);
    }
    if (bigLabel) {
        bigLabel->setText(big);
    }
    if (subLabel) {
        subLabel->setText(sub);
    }
}

void CelebrationPopupLabelTemplateNew::showHidden(const std::string& big, const std::string& sub) {
    setTexts(big, sub);
    Alpha(0);
}

void CelebrationPopupLabelTemplateNew::SetupCoins() {
    showHidden("", "");
}

void CelebrationPopupLabelTemplateNew::UpdateCoins(int amount) {
    setTexts(CoinsText(amount), "");
    ResetSubLabelPosition();
}

void CelebrationPopupLabelTemplateNew::SetupKeys(int amount) {
    showHidden(KeysText(amount), "");
}

void CelebrationPopupLabelTemplateNew::SetupPowerup(PropTypeNew kind, int amount) {
    const UpgradeNew* upgrade = UpgradesNew::Find(kind);
    // A kind without an upgrade row still gets its amount, with the NULL_ text as its name and an
    // empty description.
    showHidden(countOf(amount, upgrade ? upgrade->GetName() : LanguageKey::NULL_),
               upgrade ? Strings::Get(upgrade->mysteryBoxDescription) : "");
    ResetSubLabelPosition();
}

void CelebrationPopupLabelTemplateNew::SetupSymbol(CharactersNew::CharacterType character, int amount) {
    auto row = CharactersNew::characterData.find(character);
    if (row == CharactersNew::characterData.end()) {
        // A character missing from the table shows the bare amount, since there is no name or
        // price to work from.
        showHidden(std::to_string(amount), "");
        return;
    }
    const CharactersNew::Model& model = row->second;
    // Counted before the tokens are paid, so this reward's own amount is taken off.
    const long long remaining = static_cast<long long>(model.Price) -
                                PlayerInfoNew::Instance().GetCollectedSymbols(character) - amount;
    const std::string name = Strings::Get(model.name);
    const std::string sub =
        remaining <= 0
            ? TextFormatNew::Arg0(Strings::Get(LanguageKey::CELEBRATION_POPUP_YOU_UNLOCKED_TROPHY), name)
            : TextFormatNew::Arg(
                  TextFormatNew::Arg0(Strings::Get(LanguageKey::CELEBRATION_POPUP_COLLECT_MORE_TOKENS),
                                      std::to_string(remaining)),
                  1, name);
    showHidden(countOf(amount, model.symbolName), sub);
}

void CelebrationPopupLabelTemplateNew::SetupEventSpecialHelm(const std::string& helmName) {
    showHidden(TextFormatNew::Arg0(Strings::Get(LanguageKey::CELEBRATION_POPUP_EVENT_BOARD_TRYOUT), helmName),
               "");
}

void CelebrationPopupLabelTemplateNew::SetupCharacter(const std::string& characterName) {
    showHidden(
        TextFormatNew::Arg0(Strings::Get(LanguageKey::CELEBRATION_POPUP_CHARACTER_UNLOCK), characterName),
        "");
}

// Places the smaller label directly under the large one, taking over its x and z. The heights are
// read at the time of the call, so the texts must be set first.
void CelebrationPopupLabelTemplateNew::ResetSubLabelPosition() {
    if (!bigLabel || !subLabel) {
        return;
    }
    glm::vec3 position = bigLabel->transform().localPosition();
    // Half of each height plus a gap of 5: heights of 40 and 20 put the smaller label 20 + 10 + 5
    // = 35 below the large one's position.
    position.y -= bigLabel->height() * 0.5f + subLabel->height() * 0.5f + 5.0f;
    subLabel->transform().setLocalPosition(position);
}

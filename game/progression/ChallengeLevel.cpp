/*
 * Draws one ladder plate in one of three looks and grows it into view. InitData fills in the
 * texts, sets the ends of the scale tween and leaves the plate at scale zero, so it stays unseen
 * until ShowBiggerTween runs. The look is chosen separately by Reset, Select or SetAlreadyPass,
 * which share the same helpers for name, target and plate.
 */
#include "game/progression/ChallengeLevel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/TextFormatNew.h"

ENGINE_REGISTER_COMPONENT(ChallengeLevel);

void ChallengeLevel::fields(engine::FieldVisitor& v) {
    v("NormalSpriteName", NormalSpriteName);
    v("GraySpriteName", GraySpriteName);
    v("BottomBg", BottomBg);
    v("lvNameLabel", lvNameLabel);
    v("lvTargetLabel", lvTargetLabel);
    v("tweenScale", tweenScale);
}

void ChallengeLevel::InitData(int lv, const std::string& target) {
    if (lvNameLabel) {
        lvNameLabel->setText(TextFormatNew::LvUpper(lv));
    }
    if (lvTargetLabel) {
        lvTargetLabel->setText(target);
    }
    if (tweenScale) {
        tweenScale->from = glm::vec3(0);
        tweenScale->to = glm::vec3(1);
        tweenScale->duration = 0.2f;
        // Setup must not start the growth; the popup releases the plates one after another.
        tweenScale->setEnabled(false);
    }
    transform().setLocalScale(glm::vec3(0));
}

void ChallengeLevel::Reset() {
    SetLvNameLabel(false);
    showTarget(true, kTargetCyan);
    setBottom(NormalSpriteName);
}

void ChallengeLevel::Select() {
    SetLvNameLabel(false);
    showTarget(true, kTargetYellow);
    setBottom(NormalSpriteName);
}

// A passed level is gray throughout. The popup hides the target on the plate where the player's
// head comes to stand.
void ChallengeLevel::SetAlreadyPass(bool isHideTarget) {
    showTarget(!isHideTarget, kTargetGray);
    SetLvNameLabel(true);
    setBottom(GraySpriteName);
}

void ChallengeLevel::SetLvNameLabel(bool isGray) {
    if (lvNameLabel) {
        lvNameLabel->setEffectColor(isGray ? kGrayNameColor : kNameColor);
    }
}

void ChallengeLevel::SetTargetLabel(int state) {
    showTarget(true, state == 1 ? kTargetYellow : state == 0 ? kTargetCyan : kTargetGray);
}

void ChallengeLevel::ShowBiggerTween() {
    if (tweenScale) {
        tweenScale->resetToBeginning();
        tweenScale->playForward();
    } else {
        transform().setLocalScale(glm::vec3(1));
    }
}

void ChallengeLevel::StopTween() {
    if (tweenScale) {
        // A tween left running would go on writing the scale and undo the zero set below.
        tweenScale->setEnabled(false);
    }
    transform().setLocalScale(glm::vec3(0));
}

void ChallengeLevel::showTarget(bool shown, const engine::Color& bottom) {
    if (!lvTargetLabel) {
        return;
    }
    lvTargetLabel->gameObject().setActive(shown);
    lvTargetLabel->setApplyGradient(true);
    lvTargetLabel->setGradient(engine::Color::white(), bottom);
}

void ChallengeLevel::setBottom(const std::string& sprite) {
    if (BottomBg) {
        BottomBg->setSpriteName(sprite);
    }
}

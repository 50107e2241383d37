/*
 * Shows one mission row and slides it in and out. The list calls RefreshShow and then
 * PlayEnterAnim, and later PlayExitAnim, which runs the same tween backwards. A finished mission
 * shows its mark in place of the progress bar.
 */
#include "game/progression/GamingTaskItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/TaskInfoNew.h"

ENGINE_REGISTER_COMPONENT(GamingTaskItem);

void GamingTaskItem::fields(engine::FieldVisitor& v) {
    v("finishNode", finishNode);
    v("taskContent", taskContent);
    v("progressLabel", progressLabel);
    v("progressSlider", progressSlider);
    v("tweenPosition", tweenPosition);
}

void GamingTaskItem::awake() {
    // Taken before any slide has moved the row, as PlayEnterAnim returns to it.
    orginPos = transform().localPosition();
}

void GamingTaskItem::RefreshShow(const TaskInfoNew& info) {
    if (finishNode) {
        finishNode->setActive(info.complete);
    }
    if (progressSlider) {
        progressSlider->gameObject().setActive(!info.complete);
    }
    if (taskContent) {
        taskContent->setText(info.GetTaskContent());
    }
    // A finished row has its bar hidden, so the progress values are left as they were.
    if (info.complete) {
        return;
    }
    const int shown = info.ShownProgress();
    const int aim = info.task.aim;
    if (progressSlider) {
        // Progress 3 of 4 sets the bar to 0.75; an aim of 0 gives an empty bar instead of a
        // division by zero.
        progressSlider->setValue(aim > 0 ? static_cast<float>(shown) / static_cast<float>(aim) : 0.0f);
    }
    if (progressLabel) {
        progressLabel->setText(TextFormatNew::Fraction(shown, aim));
    }
}

void GamingTaskItem::PlayEnterAnim() {
    transform().setLocalPosition(orginPos);
    if (tweenPosition) {
        // Rewinds first, because the last exit may have left the tween partway or running in
        // reverse.
        tweenPosition->resetToBeginning();
        tweenPosition->playForward();
    }
}

void GamingTaskItem::PlayExitAnim() {
    if (tweenPosition) {
        tweenPosition->playReverse();
    }
}

/*
 * Turns progress through the exit state into callbacks to the screen. The `update` flag blocks the
 * first callback after one report until the controller clears it for the next showing; leaving the
 * state has no such guard.
 */
#include "game/ui_framework/UIAnimatorExitBehaviourNew.h"

ENGINE_REGISTER_STATE_BEHAVIOUR(UIAnimatorExitBehaviourNew);

void UIAnimatorExitBehaviourNew::onStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& info,
                                               int) {
    if (update || info.normalizedTime < normalizedTime) {
        return;
    }
    update = true;
    // A copy: the screen may replace the callbacks from inside its own.
    if (auto callback = onStateUpdateCallback) {
        callback();
    }
}

void UIAnimatorExitBehaviourNew::onStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (auto callback = onStateExitCallback) {
        callback();
    }
}

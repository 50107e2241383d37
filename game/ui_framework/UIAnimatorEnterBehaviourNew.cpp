#include "game/ui_framework/UIAnimatorEnterBehaviourNew.h"

ENGINE_REGISTER_STATE_BEHAVIOUR(UIAnimatorEnterBehaviourNew);

void UIAnimatorEnterBehaviourNew::onStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& info,
                                                int) {
    if (update || info.normalizedTime < normalizedTime) {
        return;
    }
    update = true;
    // Taken out first: the callback may show the screen again and install a new one.
    auto callback = std::move(onStateUpdateCallback);
    onStateUpdateCallback = nullptr;
    if (callback) {
        callback();
    }
}

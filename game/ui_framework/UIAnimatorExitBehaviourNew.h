#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <functional>

// On a screen's exit state: tells the screen when its exit starts (once) and when the
// animator leaves the state (every time), which is when the screen hides.
class UIAnimatorExitBehaviourNew : public engine::StateMachineBehaviour {
    ENGINE_STATE_BEHAVIOUR(UIAnimatorExitBehaviourNew)

    void fields(engine::FieldVisitor& v) override { v("normalizedTime", normalizedTime); }
    void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
    void onStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;

    bool update = false;
    // The screen's `onStateUpdate` and `onStateExit`; the engine's callbacks carry those names.
    std::function<void()> onStateUpdateCallback;
    float normalizedTime = 0;
    std::function<void()> onStateExitCallback;
};

#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <functional>

// On a screen's enter state: once the state has played far enough, tells the screen its
// entrance is as good as done (the screen then starts its child animations).
class UIAnimatorEnterBehaviourNew : public engine::StateMachineBehaviour {
    ENGINE_STATE_BEHAVIOUR(UIAnimatorEnterBehaviourNew)

    void fields(engine::FieldVisitor& v) override { v("normalizedTime", normalizedTime); }
    void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;

    // The screen's `onStateUpdate`; the engine's callback of the same name is the method above.
    std::function<void()> onStateUpdateCallback;
    bool update = false;
    float normalizedTime = 0.6f;
};

#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <vector>

class UIAnimatorEnterBehaviourNew;
class UIAnimatorExitBehaviourNew;

// Drives a screen's entrance and exit through its own animator and then brings in the
// screen's child animations one after another (or all at once).
class UIAnimatorControllerNew : public engine::Component {
    ENGINE_COMPONENT(UIAnimatorControllerNew)

    void fields(engine::FieldVisitor& v) override;

    // Holds every child still, installs the screen's callbacks and starts the entrance.
    void OnEnter(std::function<void()> enterOnEnter, std::function<void()> enterOnExit,
                 std::function<void()> exitOnExit);
    // Starts the exit; false when there is no own animator to play it.
    bool OnExit();
    void AddAnimator(engine::Animator* animator);
    // Swaps the children in place: index with orders[index], for each index in turn.
    void OrderAnimators(const std::vector<int>& orders);
    void PlayAnimators();
    void PlayAnimatorsInterval();
    void PlayAnimatorsImmediately();
    void WaitForCancel();

    engine::Ref<engine::Animator> self;
    std::vector<engine::Ref<engine::Animator>> animators;
    float interval = 0.5f;
    bool immediately = false;
    bool limit = false;
    int limitCount = 5;

private:
    // The number of children that take part, given whether the limit applies.
    int limited(bool applyLimit) const;
    UIAnimatorEnterBehaviourNew* enterBehaviour();
    UIAnimatorExitBehaviourNew* exitBehaviour();
    engine::Routine intervalRoutine();
    engine::RoutineId intervalId_ = 0;
};

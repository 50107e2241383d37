/*
 * Plays a screen's entrance and exit as states of its own animator and times the child animations
 * to them. OnEnter first stops and poses the children, then enables the own animator and arms the
 * callbacks on its enter and exit behaviours. The enter behaviour calls back into PlayAnimators,
 * which releases the children in sequence or all together. OnExit only sets a trigger; the exit
 * behaviour reports back through the callbacks that OnEnter installed. A non-zero intervalId_
 * marks a sequence that a new showing has to cancel.
 */
#include "game/ui_framework/UIAnimatorControllerNew.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/ui_framework/UIAnimatorEnterBehaviourNew.h"
#include "game/ui_framework/UIAnimatorExitBehaviourNew.h"

#include <algorithm>
#include <utility>

ENGINE_REGISTER_COMPONENT(UIAnimatorControllerNew);

namespace {
constexpr const char* kExitTrigger = "trigger";
// Seconds that bring any child's entrance clip to its end.
constexpr float kToTheEnd = 1.0f;

engine::Animator* built(engine::Animator& animator) {
    // Behaviours exist once the machine is read; the screen needs them before the first update.
    if (!animator.runtimeController() && !animator.controller.empty()) {
        animator.setController(engine::AnimatorController::load(animator.controller));
    }
    return &animator;
}
} // namespace

void UIAnimatorControllerNew::fields(engine::FieldVisitor& v) {
    v("self", self);
    v("animators", animators);
    v("interval", interval);
    v("immediately", immediately);
    v("limit", limit);
    v("limitCount", limitCount);
}

int UIAnimatorControllerNew::limited(bool applyLimit) const {
    int count = static_cast<int>(animators.size());
    // With 8 children a limitCount of 5 gives 5, 20 gives 8 and -1 gives 0, so the result can
    // serve as a start index into the list.
    return applyLimit ? std::clamp(limitCount, 0, count) : count;
}

UIAnimatorEnterBehaviourNew* UIAnimatorControllerNew::enterBehaviour() {
    return self ? built(*self)->getBehaviour<UIAnimatorEnterBehaviourNew>() : nullptr;
}

UIAnimatorExitBehaviourNew* UIAnimatorControllerNew::exitBehaviour() {
    return self ? built(*self)->getBehaviour<UIAnimatorExitBehaviourNew>() : nullptr;
}

void UIAnimatorControllerNew::OnEnter(std::function<void()> enterOnEnter, std::function<void()> enterOnExit,
                                      std::function<void()> exitOnExit) {
    // Comes first, so that a sequence left from the last showing cannot enable children during
    // this entrance.
    WaitForCancel();
    if (!self) {
        return;
    }
    self->setEnabled(true);
    // The animator keeps its behaviours while the screen is hidden, so each showing
    // re-arms them: every entrance and every exit must report once.
    if (auto* enter = enterBehaviour()) {
        enter->update = false;
        engine::Ref<UIAnimatorControllerNew> me(this);
        // The Ref is tested after cb because the screen's callback may destroy this component.
        enter->onStateUpdateCallback = [me, cb = std::move(enterOnEnter)] {
            if (cb) {
                cb();
            }
            if (me) {
                me->PlayAnimators();
            }
        };
    }
    if (auto* exit = exitBehaviour()) {
        exit->update = false;
        exit->onStateUpdateCallback = std::move(enterOnExit);
        exit->onStateExitCallback = std::move(exitOnExit);
    }
}

bool UIAnimatorControllerNew::OnExit() {
    if (!self) {
        return false;
    }
    // True means only that the exit was requested; the hiding follows later, through exitOnExit.
    built(*self)->setTrigger(kExitTrigger);
    return true;
}

void UIAnimatorControllerNew::AddAnimator(engine::Animator* animator) {
    if (!animator) {
        return;
    }
    for (const auto& a : animators) {
        // A child listed twice would be waited for twice in the sequence.
        if (a.get() == animator) {
            return;
        }
    }
    animators.emplace_back(animator);
}

void UIAnimatorControllerNew::OrderAnimators(const std::vector<int>& orders) {
    if (animators.empty() || orders.empty()) {
        return;
    }
    const int count = static_cast<int>(animators.size());
    const int steps = std::min(static_cast<int>(orders.size()), count);
    // Each swap works on the result of the one before: A, B, C with orders 2, 0, 1 becomes C, B,
    // A, then B, C, A, then B, A, C. Orders 1, 0 swap the same pair twice and change nothing.
    for (int index = 0; index < steps; ++index) {
        int other = orders[static_cast<std::size_t>(index)];
        // An order that points outside the list is a template mistake; leave that slot.
        if (other != index && other >= 0 && other < count) {
            std::swap(animators[static_cast<std::size_t>(index)], animators[static_cast<std::size_t>(other)]);
        }
    }
}

void UIAnimatorControllerNew::PlayAnimators() {
    if (animators.empty()) {
        return;
    }
    if (immediately) {
        PlayAnimatorsImmediately();
    } else {
        PlayAnimatorsInterval();
    }
}

void UIAnimatorControllerNew::PlayAnimatorsInterval() {
    if (intervalId_ != 0) {
        stopRoutine(intervalId_);
    }
    intervalId_ = startRoutine(intervalRoutine());
}

engine::Routine UIAnimatorControllerNew::intervalRoutine() {
    const int max = limited(limit);
    // The size is checked again on each pass because the list may change while the routine waits.
    for (int i = 0; i < max && i < static_cast<int>(animators.size()); ++i) {
        engine::Animator* child = animators[static_cast<std::size_t>(i)].get();
        if (!child) {
            continue;
        }
        child->setEnabled(true);
        // The pause is a share of the child's own clip: a length of 0.4 with an interval of 0.5
        // starts the next child after 0.2 seconds.
        float wait = child->getCurrentStateInfo(0).length * interval;
        co_await engine::seconds(std::max(wait, 0.0f));
    }
    // Children past the limit get no turn of their own; they all start together after the last
    // wait.
    for (std::size_t i = static_cast<std::size_t>(max); i < animators.size(); ++i) {
        if (auto* child = animators[i].get()) {
            child->setEnabled(true);
        }
    }
    intervalId_ = 0;
}

void UIAnimatorControllerNew::PlayAnimatorsImmediately() {
    const int first = limited(limit);
    for (auto& a : animators) {
        if (a) {
            a->setEnabled(true);
        }
    }
    // Children past the limit skip their entrance and appear in their final pose.
    for (std::size_t i = static_cast<std::size_t>(first); i < animators.size(); ++i) {
        if (auto* child = animators[i].get()) {
            child->update(kToTheEnd);
        }
    }
}

void UIAnimatorControllerNew::WaitForCancel() {
    if (intervalId_ != 0) {
        stopRoutine(intervalId_);
        intervalId_ = 0;
    }
    // The limit counts here only in immediate mode; for a sequence every child is held at its
    // first frame, since even those past the limit play later.
    const int count = limited(limit && immediately);
    for (std::size_t i = 0; i < animators.size(); ++i) {
        engine::Animator* child = animators[i].get();
        if (!child) {
            continue;
        }
        child->setEnabled(false);
        child->update(static_cast<int>(i) < count ? 0.0f : kToTheEnd);
    }
}

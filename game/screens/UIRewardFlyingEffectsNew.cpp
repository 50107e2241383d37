/*
 * Gives screens one shared place to start a reward's flight between two points and to run a
 * callback with it. The named methods differ only in the effect they pick; all of them go through
 * fly. The shared instance registers itself in awake or is searched for on first use.
 */
#include "game/screens/UIRewardFlyingEffectsNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"

ENGINE_REGISTER_COMPONENT(UIRewardFlyingEffectsNew);

namespace {
engine::Ref<UIRewardFlyingEffectsNew>& slot() {
    static engine::Ref<UIRewardFlyingEffectsNew> effects;
    return effects;
}
} // namespace

void UIRewardFlyingEffectsBase::fields(engine::FieldVisitor& v) {
    v("twoPole", twoPole);
    v("scorebooster", scorebooster);
    v("headSprint", headSprint);
    v("turtleShell", turtleShell);
    v("key", key);
    v("coin", coin);
}

UIRewardFlyingEffectsNew* UIRewardFlyingEffectsNew::Instance() {
    // An empty reference is searched for again on each call, so a miss is not remembered and null
    // comes back when the scene has none.
    if (!slot() && engine::Engine::hasCurrent()) {
        slot() = engine::Engine::current().findObjectOfType<UIRewardFlyingEffectsNew>(true);
    }
    return slot().get();
}

void UIRewardFlyingEffectsNew::ResetInstance() {
    slot().reset();
}

void UIRewardFlyingEffectsNew::awake() {
    // The first instance to register stays; a second one does not replace it.
    if (!slot()) {
        slot() = this;
    }
}

void UIRewardFlyingEffectsNew::onDestroy() {
    // Only the registered instance clears the reference, so destroying a duplicate leaves the
    // shared one in place.
    if (slot().get() == this) {
        slot().reset();
    }
}

void UIRewardFlyingEffectsNew::fly(FlyEffectNew* flight, glm::vec2 from, glm::vec2 to, float seconds,
                                   Action action) {
    if (flight) {
        flight->Flying(from, to, seconds, std::move(action));
    } else if (action) {
        // Without an effect the action runs at once, ignoring `seconds`, so whatever the caller
        // hung on the flight still happens.
        action();
    }
}

void UIRewardFlyingEffectsNew::CoinNew(glm::vec2 from, glm::vec2 to, float seconds, Action action) {
    fly(coin.get(), from, to, seconds, std::move(action));
}

void UIRewardFlyingEffectsNew::Key(glm::vec2 from, glm::vec2 to, float seconds, Action action) {
    fly(key.get(), from, to, seconds, std::move(action));
}

void UIRewardFlyingEffectsNew::HeadSprint(glm::vec2 from, glm::vec2 to, float seconds, Action action) {
    fly(headSprint.get(), from, to, seconds, std::move(action));
}

void UIRewardFlyingEffectsNew::ScoreBooster(glm::vec2 from, glm::vec2 to, float seconds, Action action) {
    fly(scorebooster.get(), from, to, seconds, std::move(action));
}

void UIRewardFlyingEffectsNew::TurtleShell(glm::vec2 from, glm::vec2 to, float seconds, Action action) {
    fly(turtleShell.get(), from, to, seconds, std::move(action));
}

void UIRewardFlyingEffectsNew::TwoPole(glm::vec2 from, glm::vec2 to, float seconds, Action action) {
    fly(twoPole.get(), from, to, seconds, std::move(action));
}

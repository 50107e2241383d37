#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/fx/FlyEffectNew.h"

#include <functional>
#include <glm/glm.hpp>

// The six reward flights of the scene, one per kind of reward.
class UIRewardFlyingEffectsBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<FlyEffectNew> twoPole, scorebooster, headSprint, turtleShell, key, coin;
};

// One place to send a reward flying to where it is counted. The scene's own buttons call
// it; each call starts the named flight, and one without a flight in the template only
// runs its action, so the reward is never lost for want of an effect.
class UIRewardFlyingEffectsNew : public UIRewardFlyingEffectsBase {
    ENGINE_COMPONENT(UIRewardFlyingEffectsNew)

    using Action = std::function<void()>;

    // The first one created, else the scene's; null when the scene has none.
    static UIRewardFlyingEffectsNew* Instance();
    static void ResetInstance();

    void awake() override;
    void onDestroy() override;

    void CoinNew(glm::vec2 from, glm::vec2 to, float seconds, Action action);
    void Key(glm::vec2 from, glm::vec2 to, float seconds, Action action);
    void HeadSprint(glm::vec2 from, glm::vec2 to, float seconds, Action action);
    void ScoreBooster(glm::vec2 from, glm::vec2 to, float seconds, Action action);
    void TurtleShell(glm::vec2 from, glm::vec2 to, float seconds, Action action);
    void TwoPole(glm::vec2 from, glm::vec2 to, float seconds, Action action);

private:
    static void fly(FlyEffectNew* flight, glm::vec2 from, glm::vec2 to, float seconds, Action action);
};

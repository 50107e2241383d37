#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
}
class CharacterNew;

// Stands in for the runner's animation driver until it is in: the runner's model runs,
// and a roll plays the roll clip and ends the character's roll when the clip is over, as
// the driver's roll routine does. Every other clip choice of the driver is left out.
class RunnerAnimationSeam : public engine::Component {
    ENGINE_COMPONENT(RunnerAnimationSeam)

    static constexpr const char* kRun = "run";
    static constexpr const char* kRoll = "roll";
    // A roll's length when the model has no roll clip.
    static constexpr float kRollSeconds = 0.7f;

    void start() override;
    void onDestroy() override;

    bool IsRolling() const { return isRolling; }
    // The model's clip animation, or none.
    engine::Animation* CharacterAnimation() const { return characterAnimation.get(); }

private:
    void OnRoll();
    engine::Routine RollRoutine();
    void EndRollAnim();

    engine::Ref<CharacterNew> character;
    engine::Ref<engine::Animation> characterAnimation;
    engine::EventHandle rollHandle = 0;
    bool isRolling = false;
};

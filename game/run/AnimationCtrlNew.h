#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <map>
#include <string>

namespace engine {
class Animation;
}

// The four named clips of a menu figure.
class AnimationCtrlBase : public engine::Component {
public:
    enum class AniState { none = 0, enter = 1, idle = 2, selected = 3, quit = 4 };

    std::map<AniState, std::string> state2clip;
    engine::Ref<engine::Animation> _animation;
    bool isInAnimation = false;
    std::string idleName, quitName, selectName, enterName;

    void fields(engine::FieldVisitor& v) override;
};

// Plays a menu figure's enter, idle, selected and quit clips; a clip that does not loop
// is played to its end before another request is heard.
class AnimationCtrlNew : public AnimationCtrlBase {
    ENGINE_COMPONENT(AnimationCtrlNew)

    void start() override;
    bool IsInAnimation() const { return isInAnimation; }
    void PlayEnterAni() { request(AniState::enter); }
    void PlayIdleAni() { request(AniState::idle); }
    void PlaySelectAni() { request(AniState::selected); }
    void PlayQuitAni() { request(AniState::quit); }
    void SetState(AniState state);

private:
    bool canPlay() const;
    void request(AniState state);
    engine::Routine HoldFor(float seconds);
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/run/SwipeDirNew.h"

// The base of every character state. The run controller steps the routine from Begin
// once per frame by hand and hands the state its input and critical hits.
class CharacterStateNew : public engine::Component {
public:
    virtual void HandleSwipe(SwipeDirNew /*swipeDir*/) {}
    virtual bool PauseActiveModifiers() const { return false; }
    virtual void HandleDoubleTap() {}
    virtual void HandleCriticalHit(bool /*isShake*/) {}
    virtual engine::Routine Begin();
};

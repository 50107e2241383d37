#pragma once

#include "engine/core/Routine.h"
#include "game/run/StopFlagNew.h"

// A power-up that runs beside the character's movement for a while. Its routine reads
// the stop flag; the collection only sets it and steps the routine.
class ICharacterAttachmentNew {
public:
    virtual ~ICharacterAttachmentNew() = default;

    virtual StopFlagNew Stop() const = 0;
    virtual void Stop(StopFlagNew flag) = 0;
    virtual void Resume() = 0;
    virtual engine::Routine Begain() = 0;
    virtual engine::Routine& Current() = 0;
    virtual void Current(engine::Routine routine) = 0;
    virtual bool ShouldPauseInFlypack() const = 0;
    virtual void Reset() = 0;
    virtual void Pause() = 0;
    virtual bool Paused() const = 0;
    virtual void Paused(bool paused) = 0;
};

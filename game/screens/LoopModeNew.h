/*
 * Turns the stage menu sequence into a loop of a single clip: NextClip gives loopClip on every
 * call, and Play hands over to PlayClips.
 */
#pragma once

#include "game/screens/StageMenuSequenceNew.h"

// Plays one clip over and over.
class LoopModeNew : public StageMenuSequenceNew {
    ENGINE_COMPONENT(LoopModeNew)

    std::string loopClip;

    void fields(engine::FieldVisitor& v) override;
    void StartPlayIdleRummagesAnimation() override;
    void StopPlayIdleRummagesAnimation() override;
    engine::Routine Play() override { return PlayClips(); }

protected:
    std::string NextClip() override { return loopClip; }
};

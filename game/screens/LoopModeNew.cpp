/*
 * Adds loopClip before the base class starts the idle animation and removes it before the base
 * class stops, so the clip is already registered when playback begins.
 */
#include "game/screens/LoopModeNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

ENGINE_REGISTER_COMPONENT(LoopModeNew);

void LoopModeNew::fields(engine::FieldVisitor& v) {
    StageMenuSequenceBase::fields(v);
    v("loopClip", loopClip);
}

void LoopModeNew::StartPlayIdleRummagesAnimation() {
    AddClips({loopClip});
    StageMenuSequenceNew::StartPlayIdleRummagesAnimation();
}

void LoopModeNew::StopPlayIdleRummagesAnimation() {
    RemoveClips({loopClip});
    StageMenuSequenceNew::StopPlayIdleRummagesAnimation();
}

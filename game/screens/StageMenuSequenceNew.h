#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
} // namespace engine

// The idle clip sequence's fields.
class StageMenuSequenceBase : public engine::Component {
public:
    // The sequence should go on; cleared, the current clip still plays out.
    bool isPlay = false;
    float animationTime = 0;
    engine::Routine animationRoutine;
    engine::Ref<engine::Animation> anim;

    void fields(engine::FieldVisitor& v) override;
};

// A small clip player for one animation, stepped by its owner once a frame (OnUpdate).
// The modes choose the next clip; the base's own routine waits one frame and ends.
class StageMenuSequenceNew : public StageMenuSequenceBase {
public:
    virtual void StartPlayIdleRummagesAnimation();
    virtual void StopPlayIdleRummagesAnimation();
    virtual engine::Routine Play();
    void OnNewGameStart() { StageMenuSequenceNew::StopPlayIdleRummagesAnimation(); }
    void OnUpdate();
    // A sequence on its own object is its own owner and steps itself.
    void update() override { OnUpdate(); }

protected:
    // Plays clip after clip, each for its length, until a clip ends with isPlay cleared.
    engine::Routine PlayClips();
    // The clip resource to play next; empty when there is none to play.
    virtual std::string NextClip() { return {}; }
    // The mode's own reset when the sequence ends.
    virtual void OnSequenceEnd() {}
    virtual void OnSequenceBegin() {}
    void AddClips(const std::vector<std::string>& clips);
    void RemoveClips(const std::vector<std::string>& clips);
};

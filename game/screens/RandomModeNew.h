#pragma once

#include "game/screens/StageMenuSequenceNew.h"

// Plays its clips in random order, never the same one twice in a row.
class RandomModeNew : public StageMenuSequenceNew {
    ENGINE_COMPONENT(RandomModeNew)

    std::vector<std::string> idelRummages;
    // The clip played last; empty when none.
    std::string selectClip;

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void StartPlayIdleRummagesAnimation() override;
    void StopPlayIdleRummagesAnimation() override;
    engine::Routine Play() override { return PlayClips(); }

protected:
    std::string NextClip() override;
    void OnSequenceBegin() override;
    void OnSequenceEnd() override { selectClip.clear(); }

private:
    std::vector<std::string> candidates_;
};

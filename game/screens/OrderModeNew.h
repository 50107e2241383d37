#pragma once

#include "game/screens/StageMenuSequenceNew.h"

// Plays its clips once in order, then keeps repeating the last one.
class OrderModeNew : public StageMenuSequenceNew {
    ENGINE_COMPONENT(OrderModeNew)

    std::vector<std::string> orders;
    int selectIndex = -1;

    void fields(engine::FieldVisitor& v) override;
    void StartPlayIdleRummagesAnimation() override;
    void StopPlayIdleRummagesAnimation() override;
    engine::Routine Play() override { return PlayClips(); }

protected:
    std::string NextClip() override;
    void OnSequenceEnd() override { selectIndex = -1; }
};

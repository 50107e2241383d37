#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UILabel;
}

// The rival label of the in-run display: the next rival of the fixed list to beat and
// how far the run's total is from that rival's best.
class GamingFriendScore : public engine::Component {
    ENGINE_COMPONENT(GamingFriendScore)

    void fields(engine::FieldVisitor& v) override;

    void InitFriendScore();
    void ChangeNextFriend(int index);
    // Passes at most one rival per call; a tie does not pass.
    void SetPlayerCurScore(int curScore);

    engine::Ref<engine::UILabel> friendName;
    engine::Ref<engine::UILabel> score;
    int curFriendScore = 0;
    int curFriendIndex = 0;
    bool bSelfHighestScore = false;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class UILabel;
class UITexture;
} // namespace engine

// The panel of a new high score that names the runner the player passed. No leaderboard
// service feeds it, so its refresh has nothing to fill in.
class NewHighScoreHandlerNew : public engine::Component {
    ENGINE_COMPONENT(NewHighScoreHandlerNew)

    void fields(engine::FieldVisitor& v) override;
    void RefreshUI() {}

    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::UILabel> title;
    engine::Ref<engine::UITexture> playerHead;
    engine::Ref<engine::UITexture> passedHead;
    engine::Ref<engine::UILabel> playerName, playerScore, playerRank;
    engine::Ref<engine::UILabel> passedName, passedScore, passedRank;
};

#pragma once

#include "engine/core/Ref.h"
#include "game/progression/TopRunInfoNew.h"
#include "game/screens/RankCellNew.h"

#include <string>

namespace engine {
class UILabel;
class UISprite;
class UITexture;
} // namespace engine

// A runner's row of the leaderboard. No leaderboard service feeds the game, so its
// refreshes have nothing to show and keep the template as it is.
class TopRunCellNew : public RankCellNew {
    ENGINE_COMPONENT(TopRunCellNew)

    void fields(engine::FieldVisitor& v) override;

    void RefreshUI(const TopRunner& topRun) override { (void)topRun; }
    void RefreshPlayrLevel() {}
    void RefreshImage() {}
    void RefreshPlayerName() {}
    void RefreshCoutryCode() {}

    std::string goldSpriteName;
    std::string silverSpriteName;
    std::string bronzeSpriteName;
    engine::Ref<engine::UISprite> rankSprite;
    engine::Ref<engine::UILabel> rankLabel;
    engine::Ref<engine::UISprite> fillSprite;
    engine::Ref<engine::UISprite> avatarSprite;
    engine::Ref<engine::UITexture> headTexture;
    engine::Ref<engine::GameObject> vipTip;
    engine::Ref<engine::UISprite> countrySprite;
    engine::Ref<engine::UILabel> levelLabel;
    engine::Ref<engine::UILabel> nameLabel;
    engine::Ref<engine::UILabel> scoreLabel;
    TopRunner topRunner;
    TopRunInfoNew topRunInfo;
};

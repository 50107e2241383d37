#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/screens/RankCellNew.h"

#include <array>

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

// The title row above the gold, silver and bronze runners of the leaderboard: its colour,
// cups and text follow the rank it is given (-1, -2 or -3).
class TopRunTipCellNew : public RankCellNew {
    ENGINE_COMPONENT(TopRunTipCellNew)

    void fields(engine::FieldVisitor& v) override;

    void RefreshUI(const TopRunner& topRun) override;
    void TestTopRunTipCell() {}

    // The rank shown; 0 until the first refresh.
    int rankId = 0;
    engine::Ref<engine::UILabel> titleLabel;
    std::array<engine::Ref<engine::UISprite>, 4> cups;
    engine::Color goldColor{1, 0.84f, 0.2f, 1};
    engine::Color bronzeColor{0.8f, 0.5f, 0.2f, 1};
    engine::Color silverColor{0.75f, 0.78f, 0.82f, 1};

private:
    void paint(const engine::Color& color, const char* cup);
};

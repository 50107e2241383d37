#pragma once

#include "engine/core/Component.h"
#include "game/progression/TopRunner.h"

#include <vector>

// The fixed list of rivals the in-run display counts the player past, set in the scene;
// it outlives the scene loads that follow.
class TopRunnerManager : public engine::Component {
    ENGINE_COMPONENT(TopRunnerManager)

    using TopRunner = ::TopRunner;

    // The scene's manager, found on first use; null when the scene has none.
    static TopRunnerManager* Instance();
    static void ResetInstance();

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    // False, with `runner` reset to an empty entry, when there is no entry at `index`.
    bool GetTopRunner(int index, TopRunner& runner) const;

    std::vector<TopRunner> lstTopRunner;
};

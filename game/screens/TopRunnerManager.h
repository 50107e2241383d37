#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

// The fixed list of rivals the in-run display counts the player past, set in the scene.
class TopRunnerManager : public engine::Component {
    ENGINE_COMPONENT(TopRunnerManager)

    struct TopRunner {
        int rank = 0;
        int highestScore = 0;
        std::string userName;
        void fields(engine::FieldVisitor& v) {
            v("rank", rank);
            v("highestScore", highestScore);
            v("userName", userName);
        }
    };

    // The scene's manager, found on first use; null when the scene has none.
    static TopRunnerManager* Instance();
    static void ResetInstance();

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    // False, leaving `runner` as it was, when there is no entry at `index`.
    bool GetTopRunner(int index, TopRunner& runner) const;

    std::vector<TopRunner> lstTopRunner;
};

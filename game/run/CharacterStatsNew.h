#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

class CharacterNew;

// Turns the runner's events into the run's counters.
class CharacterStatsNew : public engine::Component {
    ENGINE_COMPONENT(CharacterStatsNew)

    void start() override;
    void onDestroy() override;

    // What a stumble against a collider of this name reports to the missions.
    static void ReportStumble(const std::string& colliderName);

private:
    engine::Ref<CharacterNew> character_;
    std::vector<std::function<void()>> unsubscribers_;
};

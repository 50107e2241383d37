#pragma once

#include "engine/core/Component.h"

#include <vector>

class CoinLineNew;

// The coin lines laid on roofs, whose coins show only while the runner is up there.
class CoinLineManagerNew : public engine::Component {
    ENGINE_COMPONENT(CoinLineManagerNew)
    std::vector<engine::Ref<CoinLineNew>> topLevelPlaced;

    static CoinLineManagerNew& Instance();
    void awake() override;
    void AddLine(CoinLineNew& line);
    void RemoveLine(CoinLineNew& line);
    void ToggleLines(bool visible);
    void ClearTopLevelLines();
    void Reset() { topLevelPlaced.clear(); }
};

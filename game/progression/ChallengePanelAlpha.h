#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UIPanel.h"

// Shows or hides a part of the challenge popup through its panel's alpha. A part that is
// fully transparent takes no taps either, so the view under it stays reachable.
inline void SetChallengePanelAlpha(engine::UIPanel* panel, float alpha) {
    if (!panel) {
        return;
    }
    panel->setAlpha(alpha);
    for (engine::UIHitRect* hit : panel->gameObject().getComponentsInChildren<engine::UIHitRect>(true)) {
        hit->setEnabled(alpha > 0);
    }
}

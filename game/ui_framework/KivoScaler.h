#pragma once

#include "engine/core/Component.h"

// Keeps the design width of 720 units on screens taller than 16:9 by growing the UI
// root's design height; other screens get the design height of 1280.
class KivoScaler : public engine::Component {
    ENGINE_COMPONENT(KivoScaler)
    void awake() override;

    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;
};

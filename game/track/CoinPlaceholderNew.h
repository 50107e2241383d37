#pragma once

#include "game/track/BaseONew.h"

class TrackObjectNew;

// Holds one coin from the pool while its piece is laid.
class CoinPlaceholderNew : public BaseONew {
    ENGINE_COMPONENT(CoinPlaceholderNew)
    engine::Ref<TrackObjectNew> coin;
    void OnActivate() override;
    void OnDeactivate() override;
};

#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

class TrackObjectNew;

// The row of three coins the spring jump puts at its apex.
class JumpCoinsManagerNew {
public:
    static JumpCoinsManagerNew& Instance();
    void placeRow(float z, float height);
    void ReleaseCoins();
    std::vector<engine::Ref<TrackObjectNew>> coins;
};

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui_framework/AbsRecycleItemNew.h"

// A copy of the achievement cell template held by the list's pool.
class AchievementCellItemNew : public AbsRecycleItemNew {
public:
    explicit AchievementCellItemNew(engine::GameObject& go) : object(&go) {}
    void Retain() override { using_ = true; }
    void Release() override { using_ = false; }
    bool IsUsing() const override { return using_; }

    engine::Ref<engine::GameObject> object;

private:
    bool using_ = false;
};

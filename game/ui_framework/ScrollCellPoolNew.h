#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/ui_framework/AbsRecycleNew.h"

#include <memory>

// One cell object of a list's pool.
class ScrollCellItemNew : public AbsRecycleItemNew {
public:
    explicit ScrollCellItemNew(engine::GameObject& cell) : cell_(&cell) {}
    void Retain() override { using_ = true; }
    void Release() override { using_ = false; }
    bool IsUsing() const override { return using_; }
    engine::GameObject* Cell() const { return cell_.get(); }

private:
    engine::Ref<engine::GameObject> cell_;
    bool using_ = false;
};

// The bounded pool a recycling list takes its cells from: copies of the cell template
// (`origGo`), never more than `max`.
class ScrollCellPoolNew : public AbsRecycleNew<ScrollCellItemNew> {
    ENGINE_COMPONENT(ScrollCellPoolNew)
    void fields(engine::FieldVisitor& v) override {
        v("origGo", origGo);
        v("max", max);
    }
    std::unique_ptr<ScrollCellItemNew> NewRecycleItem(engine::GameObject& newGo) override {
        return std::make_unique<ScrollCellItemNew>(newGo);
    }
};

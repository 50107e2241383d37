/*
 * Steps through a list of clip names for the base sequence. Starting adds the clips and rewinds
 * the index before the base class starts; stopping removes them before the base class stops.
 */
#include "game/screens/OrderModeNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(OrderModeNew);

void OrderModeNew::fields(engine::FieldVisitor& v) {
    StageMenuSequenceBase::fields(v);
    v("orders", orders);
}

void OrderModeNew::StartPlayIdleRummagesAnimation() {
    AddClips(orders);
    selectIndex = -1;
    StageMenuSequenceNew::StartPlayIdleRummagesAnimation();
}

void OrderModeNew::StopPlayIdleRummagesAnimation() {
    RemoveClips(orders);
    StageMenuSequenceNew::StopPlayIdleRummagesAnimation();
}

std::string OrderModeNew::NextClip() {
    if (orders.empty()) {
        return {};
    }
    // With three clips, calls starting from -1 give 0, 1, 2, 2 and so on.
    selectIndex = std::clamp(selectIndex + 1, 0, static_cast<int>(orders.size()) - 1);
    return orders[static_cast<std::size_t>(selectIndex)];
}

#pragma once

#include "engine/ui/UILabel.h"
#include "game/ui_framework/ScrollViewRecycleNew.h"

#include <string>
#include <vector>

// A recycling list of texts, each cell a label: the plain list templates can use as it is
// (developer lists, logs), and the simplest example of a derived list.
class ScrollViewRecycleTextNew : public ScrollViewRecycleNew<engine::UILabel, std::string> {
    ENGINE_COMPONENT(ScrollViewRecycleTextNew)
    void fields(engine::FieldVisitor& v) override;
    void start() override;

    // The pool its cells come from when the template registers none.
    engine::Ref<ScrollCellPoolNew> cellPool;

    // Shows the texts from the top.
    void SetItems(const std::vector<std::string>& items);
    void RefreshUI(int slot, const std::string& item) override;
};

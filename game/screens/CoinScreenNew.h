/*
 * Declares the coin shop screen together with the template, grid and scroll view its buttons are
 * built from.
 */
#pragma once

#include "engine/core/TemplateRef.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <vector>

class CoinButtonHelperNew;

// "CoinScreen": every product of the table as a pack button, built once on first show.
class CoinScreenNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(CoinScreenNew)
public:
    static constexpr const char* kName = "CoinScreen";

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void FillTable();

    const std::vector<CoinButtonHelperNew*>& Buttons() const { return buttons_; }

    engine::TemplateRef coinPrefab;
    engine::Ref<engine::UIGrid> _table;
    engine::Ref<engine::UIScrollView> _parentDragPanel;
    engine::Ref<engine::UIButton> closeButton;
    // Set once FillTable has run with a grid; it keeps later shows from adding a second set of
    // buttons.
    bool _hasInited = false;

private:
    // Plain pointers that own nothing: the buttons sit under the grid.
    std::vector<CoinButtonHelperNew*> buttons_;
};

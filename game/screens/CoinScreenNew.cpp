/*
 * Fills the coin shop screen and wires its close button. Init prepares the screen and leaves its
 * object inactive; Show runs the base behaviour and then FillTable, which does its work once.
 */
#include "game/screens/CoinScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/screens/CoinButtonHelperNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(CoinScreenNew);

void CoinScreenNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("coinPrefab", coinPrefab);
    v("_table", _table);
    v("_parentDragPanel", _parentDragPanel);
    v("closeButton", closeButton);
}

void CoinScreenNew::Init() {
    UIBaseScreenNew::Init();
    gameObject().setActive(false);
    if (IsOutOfProportion() && _parentDragPanel && _parentDragPanel->gameObject().parent()) {
        // Only the holder's local y becomes 0; x and z keep their values.
        auto& holder = _parentDragPanel->gameObject().parent()->transform();
        glm::vec3 p = holder.localPosition();
        holder.setLocalPosition({p.x, 0, p.z});
    }
    OpenCoinKeybox();
    if (closeButton) {
        closeButton->clicked.subscribe([] {
            if (auto* ui = UIScreenControllerNew::Instance()) {
                ui->BackToPrevious();
            }
        });
    }
}

void CoinScreenNew::Show() {
    UIBaseScreenNew::Show();
    FillTable();
}

void CoinScreenNew::FillTable() {
    // Without a grid the flag stays false, so a later Show tries again.
    if (_hasInited || !_table) {
        return;
    }
    buttons_ =
        CoinButtonHelperNew::FillTable(_table->gameObject(), coinPrefab, _parentDragPanel.get(), nullptr);
    _hasInited = true;
    // The grid can lay the buttons out only after they have been made.
    _table->reposition();
}

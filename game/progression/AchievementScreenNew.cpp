/*
 * Runs the achievement screen: Init builds the cells, and Show sorts the achievements and redraws
 * the list. InitCell copies the prefab through the scroll view's pool and registers each copy's
 * cell by row. RefreshOrder writes achievement indexes, grouped by state, into the scroll view's
 * orders, and ResetCell then gives each row the entry at its position. Init has to run before
 * Show, since rows without a registered cell cannot be filled.
 */
#include "game/progression/AchievementScreenNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/ButtonBindNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(AchievementScreenNew);

void AchievementScreenNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("titleLbl", titleLbl);
    v("scrollView", scrollView);
    v("achievementCellPrefab", achievementCellPrefab);
    v("backBtn", backBtn);
}

void AchievementScreenNew::Init() {
    UIBaseScreenNew::Init();
    BindClick(backBtn, *this, &AchievementScreenNew::OnBack);
    InitCell();
}

void AchievementScreenNew::InitCell() {
    if (!scrollView || !achievementCellPrefab) {
        return;
    }
    scrollView->origGo = achievementCellPrefab;
    scrollView->max = scrollView->maxCellCount;
    for (int i = 0; i < scrollView->maxCellCount; ++i) {
        scrollView->Instantiate();
        // The pool's size tells whether the copy was made: after pass i it must hold i + 1 items,
        // so the pool has to be empty when the loop starts.
        if (scrollView->recycleItems.size() != static_cast<std::size_t>(i) + 1) {
            break; // the copy failed and was logged
        }
        auto& item = *scrollView->recycleItems.back();
        item.Retain();
        engine::GameObject& copy = *item.object;
        copy.setName(TextFormatNew::D3(i));
        copy.setActive(true);
        auto* cell = copy.getComponent<AchievementCellNew>();
        if (!cell) {
            engine::Log::error("The achievementCellPrefab has no class - AchievementCellNew.");
            // The copy stays in the pool, so the size check still works out for the next row; this
            // row just has no cell.
            continue;
        }
        scrollView->SetCell(*cell, i);
    }
}

void AchievementScreenNew::Show() {
    UIBaseScreenNew::Show();
    RefreshOrder();
    RefreshLabel();
}

void AchievementScreenNew::RefreshLabel() {
    if (titleLbl) {
        titleLbl->setText(Strings::Get(LanguageKey::UI_POPUP_ACHIEVEMENT_TITLE));
    }
}

void AchievementScreenNew::RefreshOrder() {
    if (!scrollView) {
        return;
    }
    const int count = TasksManagerNew::Instance().SlotCount() - TasksManagerNew::kTasksPerSet;
    auto& orders = scrollView->orders;
    orders.clear();
    // One pass per state keeps achievements of equal state in index order. Open, Complete, Taken,
    // Complete for 0 to 3 gives the orders 1, 3, 0, 2.
    for (auto state : {AchievementCellNew::State::Complete, AchievementCellNew::State::Open,
                       AchievementCellNew::State::Taken}) {
        for (int i = 0; i < count; ++i) {
            if (GetState(i) == state) {
                orders.push_back(i);
            }
        }
    }
    // Entries beyond the last cell are not shown. Claimed achievements are sorted last, so they
    // are the first to drop out.
    if (static_cast<int>(scrollView->monos.size()) < count) {
        engine::Log::warning("achievement list has fewer cells than achievements");
    }
    // Runs played since the last showing may have moved any achievement on: every cell
    // is drawn afresh rather than kept because it shows the same achievement as before.
    for (auto& cell : scrollView->monos) {
        if (cell) {
            cell->index = -1;
        }
    }
    // Must follow both the new orders and the index reset, because it reads the one and depends on
    // the other to get past the cells' unchanged-index check.
    scrollView->ResetCell();
    scrollView->ScrollToStart();
}

void AchievementScreenNew::OnBack() {
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->BackToPrevious();
    }
}

#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/progression/AchievementCellNew.h"
#include "game/progression/AchievementScrollViewNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

// "AchievementsUI": every achievement with its progress and reward, those waiting to be
// claimed first, then the open ones, then the claimed ones.
class AchievementScreenNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(AchievementScreenNew)
public:
    static constexpr const char* kName = "AchievementsUI";

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;

    void InitCell();
    void RefreshOrder();
    void RefreshLabel();
    static AchievementCellNew::State GetState(int index) { return AchievementCellNew::GetState(index); }
    void OnBack();

    engine::Ref<engine::UILabel> titleLbl;
    engine::Ref<AchievementScrollViewNew> scrollView;
    // The cell every row is copied from; kept inactive in the template.
    engine::Ref<engine::GameObject> achievementCellPrefab;
    engine::Ref<engine::UIButton> backBtn;
};

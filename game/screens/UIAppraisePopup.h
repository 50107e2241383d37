#pragma once

#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class Transform;
class UILabel;
} // namespace engine
class UIAppraiseStar;

// "AppraisePopup": the player picks one to five stars and rates the game; any rating is
// thanked with coins, and five stars also open the store review.
class UIAppraisePopup : public UIBaseScreenNew {
    ENGINE_COMPONENT(UIAppraisePopup)

    static constexpr const char* kName = "AppraisePopup";
    static constexpr int kThankYouCoins = 500;
    static constexpr int kStars = 5;
    static constexpr float kHintSpeed = 0.7f;

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;

    // star: 1 to 5.
    void OnStarClick(int star);
    void OnAppraiseBtnClick();
    void OnCancelBtnClick();

    engine::Ref<engine::GameObject> appraiseBtn, cancelBtn;
    engine::Ref<engine::GameObject> starContent;
    std::vector<engine::Ref<UIAppraiseStar>> lstStar;
    engine::Ref<engine::UILabel> contentLabel;
    int curStar = kStars;
    bool isSelectStar = false;
    engine::Ref<engine::Animation> starAnim, figerAnim;
    std::string animName = "AppraiseStar";

private:
    void LightUpTo(int star);
};

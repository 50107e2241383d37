#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

#include <string>
#include <vector>

// One achievement in the list: what it asks, how far the player is, and the claim
// button that pays its reward once it is complete.
class AchievementCellNew : public engine::Component {
    ENGINE_COMPONENT(AchievementCellNew)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    enum class State { Complete = 1, Open = 2, Taken = 3 };
    // Taken when its reward was paid, else complete once the slot is, else open.
    static State GetState(int index);

    void RefreshUI(int index);
    void ResetBtn();
    void OnClick();

    engine::Ref<engine::UISprite> iconSpr;
    engine::Ref<engine::UILabel> context, progressLabel, getRewardLbl;
    engine::Ref<engine::UISprite> fillWhilte, fillGreen, checkMark;
    engine::Ref<engine::GameObject> getRewardBtn, hasGetReward;
    engine::Ref<engine::UILabel> hasGetRewardLbl;
    engine::Ref<engine::UISprite> rewardIconSpr;
    engine::Ref<engine::UILabel> rewardLbl;
    engine::Ref<engine::TweenScale> ts;
    engine::Ref<engine::UISprite> rewardFillSpr;
    int index = -1;
    engine::Ref<engine::UIProgressBar> progressSlider;
    engine::Color unColor{0.45f, 0.45f, 0.45f, 1};
    engine::Color getColor{0.42f, 0.24f, 0, 1};
    engine::Color unConcentColor{1, 1, 1, 1};
    engine::Color getContentColor{0.6f, 0.95f, 0.6f, 1};
    // The tuning table's sprite names.
    std::string fillSpriteFormat = "AX_{0}Btn";
    std::string keySprite = "diamond";
    std::string coinSprite = "jinbi";
    // Atlases searched for the data's icons.
    std::vector<std::string> atlases;

private:
    void setShown(const engine::Ref<engine::UISprite>& sprite, bool shown);
};

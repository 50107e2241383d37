#pragma once

#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
} // namespace engine

// "RedeemPopupNew": the coins and keys of an accepted redeem code, paid on the get button.
class RedeemPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(RedeemPopupNew)

    static constexpr const char* kCoinGood = "1";
    static constexpr const char* kKeyGood = "2";

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void GetRecodeReward();

    int coinAmount = 0;
    int gemAmount = 0;
    engine::Ref<engine::UILabel> titleLbl, getLbl, coinNum, gemNum;
    engine::Ref<engine::UISprite> coinIcon, keyIcon;
    engine::Ref<engine::UIButton> getButton;
};

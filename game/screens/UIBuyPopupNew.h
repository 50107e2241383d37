#pragma once

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/ui_framework/UIBaseScreenNew.h"

// "BuyPopup": asks the player to confirm the purchase the shop state describes and runs
// its buy action. The buyer closes it on success; the close button backs out.
class UIBuyPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(UIBuyPopupNew)
public:
    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void OnButtonClick();
    void OnClose();

    engine::Ref<engine::UILabel> titleLabel, amountLabel, priceLabel, payLabel;
    engine::Ref<engine::UISprite> icon, currencyIcon;
    engine::Ref<engine::UIButton> buyButton, closeButton;
    // The tuning table's currency sprites.
    std::string coinSprite = "jinbi";
    std::string keySprite = "diamond";

private:
    void showCurrency(bool realMoney, const std::string& sprite);
};

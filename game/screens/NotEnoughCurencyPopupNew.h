#pragma once

#include "engine/core/Ref.h"
#include "game/progression/InAppManagerPopupDataNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <optional>
#include <string>

namespace engine {
class UIButton;
class UIHitRect;
class UILabel;
class UISprite;
} // namespace engine

// "NotEnoughCurencyPopup": a purchase lacked coins or keys. OK leads to the coin shop,
// the free button pays a small amount for a video, cancel backs out (and, over the
// revive offer, ends the run).
class NotEnoughCurencyPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(NotEnoughCurencyPopupNew)

    static constexpr const char* kName = "NotEnoughCurencyPopup";
    static constexpr const char* kUpgradesShop = "UpgradesUI_shop";
    // The coin shop's tabs.
    static constexpr int kCoinsTab = 1;
    static constexpr int kKeysTab = 2;

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void Hide() override;

    void OnOkClicked();
    void OnCancelClicked();
    void OnFreeViewClick();
    void OnFreeReward();

    engine::Ref<engine::UILabel> popupTitle, popupDescription, freeLbl, amountLbl;
    engine::Ref<engine::UISprite> fillSpr, viewIconSpr, iconSpr, iconSprBigCenter;
    engine::Ref<engine::UIHitRect> freeCollider;
    std::optional<InAppManagerPopupDataNew> _popupData;
    engine::Ref<engine::UIButton> okButton, cancelButton, freeButton, freeRewardButton;
    // The big currency pictures.
    std::string coinSprite = "character_coin";
    std::string keySprite = "character_key";

private:
    // The shortage arose on the revive offer, which waits beneath this popup.
    static bool OverReviveOffer();
    void PrepareFreeReward(bool keys);
};

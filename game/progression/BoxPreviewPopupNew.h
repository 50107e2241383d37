#pragma once

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/progression/IPurchaseHandlerNew.h"
#include "game/progression/UIChestButtonNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <glm/glm.hpp>
#include <vector>

// "BoxPreviewPopup": what the current chest kind may hold, and its button: buy it, take it
// free when its cool-down is over, or (video chests) only a log line. Paying grants the
// chest and opens "Box_Open".
class BoxPreviewPopupNew : public UIBaseScreenNew, public IPurchaseHandlerNew {
    ENGINE_COMPONENT(BoxPreviewPopupNew)
public:
    static constexpr const char* kName = "BoxPreviewPopup";
    static constexpr const char* kNoVideoSdk = "---------------------未接广告SDK--------------------";

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void Init() override;
    void Show() override;
    void AfterShow() override;
    void Hide() override;
    void GainFocus() override;
    void LooseFocus() override;

    void OnButtonClick();
    void OnFreeViewClick();
    void OpenChest();
    void PurchaseSuccessful() override;
    void PurchaseFailure() override;

    // Whether a purchase asked for is still waiting for its outcome.
    bool PurchaseInProgress() const { return purchasing_; }

    engine::Ref<UIChestButtonNew> chestButton;
    engine::Ref<engine::UISprite> oneIcon, twoIcon;
    engine::Ref<engine::UILabel> oneLabel, twoLabel, rewardLabel;
    engine::Ref<engine::GameObject> defaultFeature, cusomFeature, featureParent;
    engine::Ref<engine::UIButton> closeButton;
    // Where the tutorial finger points at the chest button, in design units.
    glm::vec3 chestPopupButtoneFingerOffset{0, -60, 0};
    float chestPopupButtoneFingerRotZ = 0;

private:
    void showFeatures(const std::vector<PrizeEntryTypeNew>& features);

    std::vector<engine::Ref<engine::GameObject>> cards_;
    glm::vec3 spacing_{0};
    engine::EventHandle clickHandle_ = 0;
    bool purchasing_ = false;
};

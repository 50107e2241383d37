#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIButton;
class UIHitRect;
class UILabel;
} // namespace engine
class SaveMePopupNew;

// The revive offer's three ways back into the run: the free button, the key button and
// the video button of the popup's template.
class SaveMeButtonNew : public engine::Component {
    ENGINE_COMPONENT(SaveMeButtonNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    // Joins the template's buttons to the handlers below (the popup calls it once).
    void Bind(SaveMePopupNew& popup);

    void OnClick();
    void OnFreeReviveClick();
    void WatchVideoOnClick();
    void ReviveGameSuc();

    engine::Ref<engine::UIHitRect> cancleCollider;
    engine::Ref<engine::UILabel> freeLbl;
    engine::Ref<SaveMePopupNew> saveMePopup;
    engine::Ref<engine::UILabel> watchLbl;
    engine::Ref<engine::UILabel> saveMePrice;
    engine::Ref<engine::UIButton> keyButton, freeButton, videoButton;

private:
    // The common end of every revive: the run goes on and the offer closes.
    void Revive();
    void ShowPrice();
};

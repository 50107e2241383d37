/*
 * Splits the button into a base that holds its data and a derived class that adds the behaviour.
 * The base keeps the current mode, the board on offer with its price and unlock rule, and
 * references to the widgets of the three modes. The derived class is handed its screen in
 * InitButton and receives purchase results through the two IPurchaseHandlerNew overrides.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/HelmetsNew.h"
#include "game/progression/IPurchaseHandlerNew.h"

#include <string>

namespace engine {
// Declarations are enough here because the members are Ref handles and the screen is passed by
// pointer; a source file that uses these types needs their full headers.
class GameObject;
class UIHitRect;
class UILabel;
class UISprite;
} // namespace engine
class HelmScreenNew;

class HelmetSelectButtonBase : public engine::Component, public IPurchaseHandlerNew {
public:
    // The numbers are explicit, so reordering the names does not change their values.
    enum class State { buy = 0, select = 1, level = 2 };
    void fields(engine::FieldVisitor& v) override;

    State activeState = State::buy;
    // Starts at -1, which is outside the State values 0 to 2.
    int selectInt = -1;
    HelmetsBase::HelmType currentHelmtype = HelmetsBase::HelmType::normal;
    HelmetsBase::Helm currentHelm;
    HelmetsBase::UnlockTypeNew unlocktype = HelmetsBase::UnlockTypeNew::alwaysUnlocked;
    int price = 0;
    bool helmunlocked = false;
    bool isInited = false;
    bool _purchaseInProgress = false;
    engine::Ref<engine::UIHitRect> col;
    engine::Ref<engine::GameObject> buyGo, select, level;
    engine::Ref<engine::UISprite> fillSprite, buycoinSprite, buykeySprite;
    engine::Ref<engine::UILabel> selectLabel, levelLabel, buypriceSprite, tryLbl;
    std::string greenBtnSpriteName = "character_greenBtn";
    std::string grayBtnSpriteName = "character_grayBtn";
    std::string blueBtnSpriteName = "character_blueBtn";
    // Components run red, green, blue, alpha: a dark green here and a dark blue below, both
    // opaque.
    engine::Color selectOutlineColor{0.1f, 0.4f, 0, 1};
    engine::Color selectedOutlineColor{0, 0.15f, 0.4f, 1};
    engine::Color tryLblColor = engine::Color::white();
};

// The one action under the hoverboard scroll: select the board shown, buy it, or learn
// the level it needs.
class HelmetSelectButtonNew : public HelmetSelectButtonBase {
    ENGINE_COMPONENT(HelmetSelectButtonNew)

    void awake() override;

    void InitButton(HelmScreenNew* screen);
    void UpdateSelectState(HelmetsBase::HelmType type);
    void SetState(State state);
    void SetToSelectState();
    void SetToLevelState(int levelNeeded);
    void SetToBuyState();
    void OnClick();
    void PurchaseHelmetTheme();
    void PurchaseSuccessful() override;
    void PurchaseFailure() override;

private:
    void Paint(const std::string& sprite, bool clickable);

    bool _bound = false;
};

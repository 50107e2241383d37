#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/progression/ChestTypeNew.h"

#include <vector>

// A chest's button in the shop and in the preview: how the chest is paid (coins or keys,
// a video, or free every three hours with the time left), its model and its description.
class UIChestButtonNew : public engine::Component {
    ENGINE_COMPONENT(UIChestButtonNew)
public:
    // The button's state, read by the preview to decide what a click does.
    enum State { kBuy = 1, kVideoPlain = 2, kVideo = 3, kFreeReady = 4, kFreeCooling = 5 };

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void update() override;

    engine::GameObject* Init();
    void SetChestType(ChestTypeNew kind) { chestType = kind; }
    // Replaces the model by the factory's in-cell model of the kind; null without one.
    engine::GameObject* SetChestModel();
    void Refresh();
    void OnClick();
    engine::EventHandle RegisterOnClickEvent(std::function<void()> handler);
    void UnregisterOnClickEvent(engine::EventHandle handle);
    void ShowChestModel();
    void HideChestModel();

    ChestTypeNew chestType = ChestTypeNew::Normal;
    int type = kBuy;
    bool isActive = false;
    engine::Ref<engine::GameObject> currentChest, chestModelParent;
    engine::Ref<engine::GameObject> buyPart, viewPart, freePart, tipTween, button;
    engine::Ref<engine::UISprite> buyIcon, fillSprite;
    std::vector<engine::Ref<engine::UISprite>> viewSprites;
    engine::Ref<engine::UILabel> priceLabel, viewLabel, freeLabel, timeLabel, descriptionLabel;
    engine::Ref<engine::UIHitRect> boxCollider;
    // The tuning table's currency sprites.
    std::string coinSprite = "jinbi";
    std::string keySprite = "diamond";

private:
    void showParts(bool buy, bool view, bool free);
    void stepFree();

    engine::Event<> onClick_;
    bool updating_ = false;
};

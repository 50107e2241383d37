/*
 * Shows a chest's way of payment on a button and passes its clicks on. Refresh() reads the chest's
 * unlock type, shows the matching part and sets type; for a free chest it also turns on a check
 * that update() repeats each frame against the shop manager's cool-down. A click records the chest
 * kind in the shop manager and then raises the button's own event. The 3D model is handled apart
 * from this, through SetChestModel() and the show and hide calls.
 */
#include "game/progression/UIChestButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Strings.h"
#include "game/progression/ChestModelFactoryNew.h"
#include "game/progression/PrizeModel.h"
#include "game/progression/ShopManagerNew.h"

ENGINE_REGISTER_COMPONENT(UIChestButtonNew);

namespace {
// Accepts both object and widget references: an object is switched directly, a widget through the
// object that owns it. The compile-time branch is needed because the two types are reached by
// different calls. An empty reference is skipped.
template <class T> void setShown(const engine::Ref<T>& ref, bool shown) {
    if (ref) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            ref->setActive(shown);
        } else {
            ref->gameObject().setActive(shown);
        }
    }
}
void setText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}
} // namespace

void UIChestButtonNew::fields(engine::FieldVisitor& v) {
    v("chestType", chestType);
    v("chestModelParent", chestModelParent);
    v("buyPart", buyPart);
    v("viewPart", viewPart);
    v("freePart", freePart);
    v("tipTween", tipTween);
    v("button", button);
    v("buyIcon", buyIcon);
    v("fillSprite", fillSprite);
    v("viewSprites", viewSprites);
    v("priceLabel", priceLabel);
    v("viewLabel", viewLabel);
    v("freeLabel", freeLabel);
    v("timeLabel", timeLabel);
    v("descriptionLabel", descriptionLabel);
    v("boxCollider", boxCollider);
    v("coinSprite", coinSprite);
    v("keySprite", keySprite);
}

// The clickable object may be a separate child; without one, this component's own object is used.
// If the target has no UIButton, nothing is subscribed and OnClick() has to be called from
// elsewhere.
void UIChestButtonNew::awake() {
    engine::GameObject* target = button ? button.get() : &gameObject();
    if (auto* uiButton = target->getComponent<engine::UIButton>()) {
        engine::Ref<UIChestButtonNew> me(this);
        uiButton->clicked.subscribe([me] {
            if (me) {
                me->OnClick();
            }
        });
    }
}

engine::GameObject* UIChestButtonNew::Init() {
    return SetChestModel();
}

// The old model is destroyed before the new one is looked up, so a kind without a model leaves the
// cell empty.
engine::GameObject* UIChestButtonNew::SetChestModel() {
    if (currentChest) {
        engine::Engine::current().destroy(*currentChest);
        currentChest = {};
    }
    auto* factory = ChestModelFactoryNew::Instance();
    auto model = factory ? factory->GetChestInCell(chestType) : nullptr;
    engine::GameObject* parent = chestModelParent ? chestModelParent.get() : &gameObject();
    if (!model) {
        return nullptr;
    }
    engine::GameObject* made = engine::Engine::current().instantiate(*model, parent);
    if (made) {
        // Clearing the local transform places the model at its parent's origin with no turn or
        // scaling of its own.
        made->transform().setLocalPosition(glm::vec3(0));
        made->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        made->transform().setLocalScale(glm::vec3(1));
        // The model's children take the parent's layer too, so the whole model is on the same
        // layer as the cell.
        made->setLayerRecursively(parent->layer());
        currentChest = engine::Ref<engine::GameObject>(made);
    }
    return made;
}

void UIChestButtonNew::showParts(bool buy, bool view, bool free) {
    setShown(buyPart, buy);
    setShown(viewPart, view);
    setShown(freePart, free);
}

void UIChestButtonNew::Refresh() {
    const ChestNew* chest = PrizeModel::GetChest(chestType);
    // An unknown kind is logged and the button keeps its former look and state.
    if (!chest) {
        engine::Log::error("There is not chest of " + ChestTypeName(chestType));
        return;
    }
    switch (chest->unlockType) {
    case UnlockTypeNew::coin:
    case UnlockTypeNew::key:
        showParts(true, false, false);
        if (buyIcon) {
            buyIcon->setSpriteName(chest->unlockType == UnlockTypeNew::key ? keySprite : coinSprite);
        }
        setText(priceLabel, std::to_string(chest->price));
        // A free chest may have switched the collider off while cooling, so the paid and video
        // cases switch it on again.
        if (boxCollider) {
            boxCollider->setEnabled(true);
        }
        // Stops the per-frame check, which would otherwise overwrite type with a free state on the
        // next update.
        updating_ = false;
        type = kBuy;
        break;
    case UnlockTypeNew::view:
        showParts(false, true, false);
        updating_ = false;
        if (boxCollider) {
            boxCollider->setEnabled(true);
        }
        // Bound view sprites select the watch text, a cyan tint and kVideo; with none, the label
        // takes the free text, the tip is hidden and the state is kVideoPlain.
        if (!viewSprites.empty()) {
            setText(viewLabel, Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_WATCH));
            for (auto& sprite : viewSprites) {
                if (sprite) {
                    sprite->setColor(engine::Color{0, 1, 1, 1});
                }
            }
            type = kVideo;
        } else {
            setText(viewLabel, Strings::Get(LanguageKey::SHOP_BOX_LABEL_FERR));
            setShown(tipTween, false);
            type = kVideoPlain;
        }
        break;
    case UnlockTypeNew::free:
        showParts(false, false, true);
        setText(freeLabel, "");
        setText(timeLabel, "");
        // The chest starts as cooling with empty texts; the next update() finds the real state, so
        // one that is ready becomes kFreeReady then.
        updating_ = true;
        type = kFreeCooling;
        break;
    }
    // The description comes from a separate template lookup, and without a template the label
    // keeps its text.
    if (const ChestTemplateNew* preview = PrizeModel::GetChestTemplate(chestType)) {
        setText(descriptionLabel, Strings::Get(preview->description));
    }
}

void UIChestButtonNew::update() {
    if (updating_) {
        stepFree();
    }
}

// Free text, fill, tip and collider are on only when the cool-down is over, and the time text only
// while it runs. With the collider off, a bound hit area takes no clicks during the wait, and type
// changes in the same call so that readers agree with what is shown.
void UIChestButtonNew::stepFree() {
    const bool ready = ShopManagerNew::Instance().IsCoolingDownOver();
    setText(freeLabel, ready ? Strings::Get(LanguageKey::SHOP_BOX_LABEL_FERR) : "");
    setShown(fillSprite, ready);
    if (boxCollider) {
        boxCollider->setEnabled(ready);
    }
    setShown(tipTween, ready);
    setText(timeLabel, ready ? "" : ShopManagerNew::Instance().GetCoolingDownTime());
    type = ready ? kFreeReady : kFreeCooling;
}

void UIChestButtonNew::OnClick() {
    // The kind is set before the event is raised, so handlers already find this chest in
    // curChestType.
    ShopManagerNew::Instance().curChestType = chestType;
    onClick_.raise();
}

// Keep the returned handle: UnregisterOnClickEvent() needs it to remove the handler.
engine::EventHandle UIChestButtonNew::RegisterOnClickEvent(std::function<void()> handler) {
    return onClick_.subscribe(std::move(handler));
}

void UIChestButtonNew::UnregisterOnClickEvent(engine::EventHandle handle) {
    onClick_.unsubscribe(handle);
}

void UIChestButtonNew::ShowChestModel() {
    setShown(currentChest, true);
}

// The model is only deactivated, so ShowChestModel() can bring it back without building it again.
void UIChestButtonNew::HideChestModel() {
    setShown(currentChest, false);
}

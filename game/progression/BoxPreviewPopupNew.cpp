/*
 * Shows what the current chest kind may hold and turns a tap on its button into a free take or a
 * purchase. Show() looks up the template of ShopManagerNew's curChestType, sets up the chest
 * button, fills the two ranges and lays out one card per feature. OnButtonClick() then goes by the
 * button's state: a ready free chest opens at once, a bought one only when PurchaseSuccessful() is
 * called back. Both ways end in OpenChest(), which grants the chest and swaps this popup for the
 * opening one. AfterShow() adds the tutorial finger on the step that teaches this button.
 */
#include "game/progression/BoxPreviewPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIRoot.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/progression/ChestGrantNew.h"
#include "game/progression/OpenBoxPopupNew.h"
#include "game/progression/PrizeModel.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/progression/ShopManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(BoxPreviewPopupNew);

namespace {
// The tutorial step spent on this popup. Taking the free chest during it moves the profile on to
// step 3.
constexpr int kTutorialChestStep = 2;

// Writes the range as "min-max", so 10 and 20 read "10-20". Equal ends are not merged: 5 and 5
// read "5-5".
void showRange(const engine::Ref<engine::UISprite>& icon, const engine::Ref<engine::UILabel>& label,
               const XYNew& range) {
    if (icon) {
        icon->setSpriteName(range.icon);
    }
    if (label) {
        label->setText(std::to_string(range.min) + "-" + std::to_string(range.max));
    }
}

// The card's "Icon" child, else the card's own sprite.
engine::UISprite* cardIcon(engine::GameObject& card) {
    // An "Icon" child that carries no sprite yields null, not the card's own sprite, so callers
    // must check the result.
    if (engine::GameObject* icon = card.findChild("Icon")) {
        return icon->getComponent<engine::UISprite>();
    }
    return card.getComponent<engine::UISprite>();
}
} // namespace

void BoxPreviewPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("chestButton", chestButton);
    v("oneIcon", oneIcon);
    v("twoIcon", twoIcon);
    v("oneLabel", oneLabel);
    v("twoLabel", twoLabel);
    v("rewardLabel", rewardLabel);
    v("defaultFeature", defaultFeature);
    v("cusomFeature", cusomFeature);
    v("featureParent", featureParent);
    v("closeButton", closeButton);
    v("chestPopupButtoneFingerOffset", chestPopupButtoneFingerOffset);
    v("chestPopupButtoneFingerRotZ", chestPopupButtoneFingerRotZ);
}

// Measures the step from the first card to the second, which places every later copy. The default
// card is put in cards_ before cusomFeature because showFeatures() matches cards to features by
// index.
void BoxPreviewPopupNew::awake() {
    if (defaultFeature && cusomFeature) {
        spacing_ = cusomFeature->transform().localPosition() - defaultFeature->transform().localPosition();
    }
    for (auto* card : {&defaultFeature, &cusomFeature}) {
        if (*card) {
            cards_.push_back(*card);
        }
    }
}

void BoxPreviewPopupNew::onEnable() {
    UIBaseScreenNew::onEnable();
    if (rewardLabel) {
        rewardLabel->setText(Strings::Get(LanguageKey::BOX_PREVIEW_POPUP_REWARD_LABEL));
    }
}

void BoxPreviewPopupNew::Init() {
    UIBaseScreenNew::Init();
    engine::Ref<BoxPreviewPopupNew> me(this);
    if (closeButton) {
        // Each Init() adds a subscription that nothing here takes back, unlike the chest button's,
        // which is tracked by clickHandle_.
        closeButton->clicked.subscribe([me] {
            if (me) {
                if (auto* ui = UIScreenControllerNew::Instance()) {
                    ui->ClosePopup();
                }
            }
        });
    }
}

void BoxPreviewPopupNew::Show() {
    const ChestTypeNew kind = ShopManagerNew::Instance().curChestType;
    const ChestTemplateNew* preview = PrizeModel::GetChestTemplate(kind);
    // Leaving before the base Show() keeps the popup from being filled with no template to read
    // from.
    if (!preview) {
        engine::Log::error("There is not ChestTemplateNew of " + ChestTypeName(kind));
        return;
    }
    UIBaseScreenNew::Show();
    auto* ui = UIScreenControllerNew::Instance();
    if (PlayerInfoNew::Instance().tutorialStep() == kTutorialChestStep && ui) {
        ui->ReadyTutorial();
    }
    if (chestButton) {
        chestButton->SetChestType(kind);
        chestButton->Init();
        chestButton->Refresh();
        // Drops the handler of an earlier Show() first. Without this, showing the popup twice
        // would run OnButtonClick() twice for one tap.
        chestButton->UnregisterOnClickEvent(clickHandle_);
        engine::Ref<BoxPreviewPopupNew> me(this);
        clickHandle_ = chestButton->RegisterOnClickEvent([me] {
            if (me) {
                me->OnButtonClick();
            }
        });
    }
    showRange(oneIcon, oneLabel, preview->one);
    showRange(twoIcon, twoLabel, preview->two);
    showFeatures(preview->features);
}

// Reuses the cards of earlier calls: all are switched off, then one is switched on for each
// feature. Copies made for a long list stay in cards_, so a shorter list later just leaves them
// hidden.
void BoxPreviewPopupNew::showFeatures(const std::vector<PrizeEntryTypeNew>& features) {
    for (auto& card : cards_) {
        if (card) {
            card->setActive(false);
        }
    }
    for (std::size_t i = 0; i < features.size(); ++i) {
        if (i >= cards_.size() && cusomFeature) {
            engine::GameObject* parent = featureParent ? featureParent.get() : cusomFeature->parent();
            engine::GameObject& copy = engine::Engine::current().instantiate(*cusomFeature, parent);
            // The second card has index 1, so a copy stands i - 1 steps beyond it. With the cards
            // at x = 0 and x = 100 the step is 100, and index 2 lands at 100 + 100 * 1 = 200 under
            // the name "3Card".
            copy.transform().setLocalPosition(cusomFeature->transform().localPosition() +
                                              spacing_ * static_cast<float>(i - 1));
            copy.transform().setLocalScale(glm::vec3(1));
            copy.setName(std::to_string(i + 1) + "Card");
            cards_.push_back(engine::Ref<engine::GameObject>(&copy));
        }
        // Reached when there is no cusomFeature to copy or a card has since been destroyed. The
        // remaining features are not shown.
        if (i >= cards_.size() || !cards_[i]) {
            break;
        }
        cards_[i]->setActive(true);
        const PrizeEntryTemplateNew* look = PrizeModel::GetPrizeEntryTemplate(features[i]);
        engine::UISprite* icon = cardIcon(*cards_[i]);
        if (look && icon) {
            icon->setSpriteName(look->icon);
        }
    }
}

// Runs the same step test as Show(), which has already called ReadyTutorial(). The finger points
// at the inner button if there is one, otherwise at the whole chest button object.
void BoxPreviewPopupNew::AfterShow() {
    auto* ui = UIScreenControllerNew::Instance();
    if (PlayerInfoNew::Instance().tutorialStep() != kTutorialChestStep || !ui || !chestButton) {
        return;
    }
    engine::GameObject* target = chestButton->button ? chestButton->button.get() : &chestButton->gameObject();
    float scale = 1;
    if (auto* root = engine::Engine::current().findObjectOfType<engine::UIRoot>();
        root && root->activeHeight() > 0) {
        // Turns design units into world units, the UI being two world units high. With an active
        // height of 1280 the scale is 0.0015625, so an offset of -60 becomes -0.09375. Without a
        // root the offset is used unscaled.
        scale = 2.0f / static_cast<float>(root->activeHeight());
    }
    ui->ShowTutorial(target, chestPopupButtoneFingerOffset * scale, chestPopupButtoneFingerRotZ);
}

void BoxPreviewPopupNew::OnButtonClick() {
    if (!chestButton) {
        return;
    }
    switch (chestButton->type) {
    case UIChestButtonNew::kVideoPlain:
    case UIChestButtonNew::kVideo:
        OnFreeViewClick();
        break;
    case UIChestButtonNew::kFreeReady:
        // Asks the shop again at tap time, since the button's type only tells how it stood at its
        // last refresh.
        if (ShopManagerNew::Instance().IsCoolingDownOver()) {
            auto& profile = PlayerInfoNew::Instance();
            if (profile.tutorialStep() == kTutorialChestStep) {
                profile.tutorialStep(profile.tutorialStep() + 1);
                if (auto* ui = UIScreenControllerNew::Instance()) {
                    ui->HideTutorial();
                }
            }
            OpenChest();
            // Starts the next wait only after the chest has been granted.
            ShopManagerNew::Instance().SetNewTime();
        }
        break;
    case UIChestButtonNew::kBuy:
        if (!purchasing_) {
            // Set before the call, so an outcome reported from inside PurchaseChest() can clear it
            // again. Until an outcome comes, further taps buy nothing.
            purchasing_ = true;
            PurchaseHandlerNew::Instance().PurchaseChest(chestButton->chestType, *this);
        }
        break;
    default:
        break;
    }
}

void BoxPreviewPopupNew::OnFreeViewClick() {
    engine::Log::info(kNoVideoSdk);
}

// Clears the flag as PurchaseFailure() does, so another purchase can start, and only here is the
// chest granted.
void BoxPreviewPopupNew::PurchaseSuccessful() {
    purchasing_ = false;
    OpenChest();
}

void BoxPreviewPopupNew::PurchaseFailure() {
    purchasing_ = false;
}

void BoxPreviewPopupNew::OpenChest() {
    // The chest is the player's from here on: the opening pays it once.
    ChestGrantNew::GrantChest(chestButton ? chestButton->chestType : ShopManagerNew::Instance().curChestType);
    // The grant above does not depend on the screen controller; without one the chest is still
    // given, only no popup opens. This popup is closed before the next is pushed, so ClosePopup()
    // cannot hit the new one.
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->ClosePopup();
        ui->PushPopup(OpenBoxPopupNew::kName);
    }
}

// Gives back the click handler taken in Show() and zeroes the handle, so a later Show() starts
// with none.
void BoxPreviewPopupNew::Hide() {
    if (chestButton) {
        chestButton->UnregisterOnClickEvent(clickHandle_);
    }
    clickHandle_ = 0;
    UIBaseScreenNew::Hide();
}

// Switches the chest model off while the popup is not in focus; GainFocus() switches it on again.
void BoxPreviewPopupNew::LooseFocus() {
    UIBaseScreenNew::LooseFocus();
    if (chestButton && chestButton->chestModelParent) {
        chestButton->chestModelParent->setActive(false);
    }
}

void BoxPreviewPopupNew::GainFocus() {
    UIBaseScreenNew::GainFocus();
    if (chestButton && chestButton->chestModelParent) {
        chestButton->chestModelParent->setActive(true);
    }
}

/*
 * Shows the run's score with the player's model in a popup that stays locked for kCloseDelay
 * seconds. Init wires the background's click and finds its hit rectangle, whose enabled flag is
 * the lock: Show turns it off, AllowCloseLater turns it on, and CanClose reads it. Show also
 * switches on the back light and popup background and has UIModelControllerNew build the model;
 * Hide reverses these.
 */
#include "game/screens/UIHighScorePopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "game/core/LanguageKey.h"
#include "game/core/SatIntNew.h"
#include "game/core/Strings.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIHighScorePopup);

void UIHighScorePopup::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("star", star);
    v("closeBg", closeBg);
    v("clickExitTip", clickExitTip);
    v("score", score);
    v("titleLabel", titleLabel);
}

void UIHighScorePopup::Init() {
    UIBaseScreenNew::Init();
    const int back = engine::Layers::nameToLayer("2DBack");
    // A negative number is taken as no such layer, and the star then keeps the one it has.
    if (star && back >= 0) {
        star->setLayer(back);
    }
    if (closeBg) {
        if (auto* button = closeBg->getComponent<engine::UIButton>()) {
            clicks_.emplace_back(button->clicked, button->clicked.subscribe([this] { OnClickClose(); }));
        }
        // The rectangle is found here and is not among the visited fields, so Init has to run
        // before Show. Without it allowClose has nothing to lock and CanClose stays false.
        closeCollider = engine::Ref<engine::UIHitRect>(closeBg->getComponent<engine::UIHitRect>());
    }
    if (clickExitTip) {
        clickExitTip->setText(Strings::Get(LanguageKey::CELEBRATION_POPUP_CONTINUE));
    }
    if (titleLabel) {
        titleLabel->setText(Strings::Get(LanguageKey::BRAG_CELEBRATION_NEW_HIGHSCORE));
    }
}

void UIHighScorePopup::onDestroy() {
    // The click handler captures this, so its subscription must not outlive the popup.
    clicks_.clear();
}

void UIHighScorePopup::allowClose(bool allowed) {
    if (closeCollider) {
        closeCollider->setEnabled(allowed);
    }
    if (clickExitTip) {
        clickExitTip->setEnabled(allowed);
    }
}

bool UIHighScorePopup::CanClose() const {
    return closeCollider && closeCollider->enabled();
}

void UIHighScorePopup::Show() {
    UIBaseScreenNew::Show();
    // Locked at each showing, because the previous one left the rectangle enabled.
    allowClose(false);
    if (score) {
        GameStatsNew& stats = GameStatsNew::Instance();
        // The coins count towards the number shown: a score of 1000 with coins worth 200 reads
        // 1200.
        score->setText(std::to_string(
            SatIntNew::add(stats.score(), GameStatsNew::CoinToScoreConversion(stats.coins()))));
    }
    ShowModel();
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->OpenBackLight(true);
        controller->SetPopupBackground(true, ShopBackgroundScreenNew::BgType::HighScoreBg);
    }
    startRoutine(AllowCloseLater());
    SDKManager::Instance().TrackEvent("UE", "view_show", "最佳记录");
}

void UIHighScorePopup::ShowModel() {
    UIModelControllerNew* models = UIModelControllerNew::Instance();
    engine::GameObject* model = models ? models->ActivateHighScoreModel() : nullptr;
    if (!model) {
        return;
    }
    // There is no ground in a popup for the shadow to lie on.
    if (engine::GameObject* shadow = model->findChild("shadow")) {
        shadow->setActive(false);
    }
}

engine::Routine UIHighScorePopup::AllowCloseLater() {
    co_await engine::seconds(kCloseDelay);
    allowClose(true);
}

void UIHighScorePopup::OnClickClose() {
    // The tap rectangle is off for the first seconds; a key press must wait as well.
    if (!CanClose()) {
        return;
    }
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ClosePopup(kName);
    }
}

void UIHighScorePopup::Hide() {
    UIBaseScreenNew::Hide();
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->OpenBackLight(false);
        controller->SetPopupBackground(false, ShopBackgroundScreenNew::BgType::Bg1);
    }
    if (UIModelControllerNew* models = UIModelControllerNew::Instance()) {
        // The high-score model hangs under the anchor this call empties, so it goes with the
        // popup.
        models->DeactivateCelebrationPopupModels();
    }
}

/*
 * Shows a confirmation popup whose switch mirrors a do-not-remind flag in the player profile. Init
 * connects the button and the switch, Show loads the flag into the switch and fills the texts, and
 * each change of the switch is written straight back to the profile. The subscriptions live in one
 * list that onDestroy empties.
 */
#include "game/screens/GameOverDoubleConfirmPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/screens/LocalizedLabelsNew.h"

ENGINE_REGISTER_COMPONENT(GameOverDoubleConfirmPopupNew);

void GameOverDoubleConfirmPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("toggle", toggle);
    v("titleLbl", titleLbl);
    v("confirmGo", confirmGo);
    v("descriptionLbl", descriptionLbl);
    v("reminderLbl", reminderLbl);
    v("watchLbl", watchLbl);
}

void GameOverDoubleConfirmPopupNew::Init() {
    // The base class sets itself up before this popup adds its own handlers; Show keeps the same
    // order.
    UIBaseScreenNew::Init();
    // The confirm is bound but does nothing: the double-coins offer is not part of this version.
    if (auto* button = confirmGo ? confirmGo->getComponent<engine::UIButton>() : nullptr) {
        subscriptions_.emplace_back(button->clicked, button->clicked.subscribe([] {}));
    }
    if (toggle) {
        // The handler captures nothing and looks the profile up at the time of the change, so it
        // does not depend on this object.
        subscriptions_.emplace_back(toggle->onChange, toggle->onChange.subscribe([](bool on) {
            PlayerInfoNew::Instance().gameOverDoubleConfirmNoRemind(on);
        }));
    }
}

void GameOverDoubleConfirmPopupNew::onDestroy() {
    subscriptions_.clear();
}

void GameOverDoubleConfirmPopupNew::Show() {
    UIBaseScreenNew::Show();
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    // The first showing uses up a one-time flag and turns do-not-remind on. Later showings skip
    // this and keep whatever the player chose.
    if (profile.firstGameOverNoRemind()) {
        profile.firstGameOverNoRemind(false);
        profile.gameOverDoubleConfirmNoRemind(true);
    }
    if (toggle) {
        // The flag is read after the step above, so the first showing already comes up switched
        // on.
        toggle->set(profile.gameOverDoubleConfirmNoRemind(), false);
    }
    LocalizedLabelsNew::Fill({{&titleLbl, LanguageKey::UI_POPUP_CONFIRM_TITLE},
                              {&descriptionLbl, LanguageKey::UI_POPUP_CONFIRM_CONTENT},
                              {&watchLbl, LanguageKey::UI_POPUP_CONFIRM_BUTTON_WATCH},
                              {&reminderLbl, LanguageKey::UI_POPUP_CONFIRM_NO_REMINDER}});
}

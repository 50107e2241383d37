/*
 * Handles a click on a tutorial popup's button: Ok first opens or queues what belongs to the
 * popup's type, then both actions close the popup.
 */
#include "game/track/TutorialButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/PlayerInfoNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(TutorialButtonNew);

void TutorialButtonNew::fields(engine::FieldVisitor& v) {
    int type = static_cast<int>(tutorialType);
    int action = static_cast<int>(buttonAction);
    v("tutorialType", type);
    v("buttonAction", action);
    // The enums pass through the visitor as ints and are checked on the way back: 8 or -1 becomes
    // _notSet, and an action other than 1 becomes Ok.
    tutorialType = type >= 0 && type <= 7 ? static_cast<TutorialPopupType>(type) : TutorialPopupType::_notSet;
    buttonAction = action == 1 ? ButtonAction::Cancel : ButtonAction::Ok;
}

void TutorialButtonNew::start() {
    // The callback holds a Ref instead of this and tests it at click time, so a click that
    // outlives the button does nothing.
    engine::Ref<TutorialButtonNew> me(this);
    engine::UIEventListener::get(gameObject()).clicked.subscribe([me](engine::GameObject&) {
        if (me) {
            me->OnClick();
        }
    });
}

void TutorialButtonNew::OnClick() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (buttonAction == ButtonAction::Ok) {
        switch (tutorialType) {
        case TutorialPopupType::Facebook:
        case TutorialPopupType::CollectFromFriends:
            if (controller) {
                controller->PushScreen("FriendsUI");
            }
            break;
        case TutorialPopupType::HelmetsNew:
            if (controller) {
                controller->QueuePopup("HelmetPopupNew");
            }
            // The grant stands outside the controller check, so the player receives it even when
            // no popup can be queued.
            PlayerInfoNew::Instance().IncreaseUpgradeAmount(PropTypeNew::helmet, NUMBER_OF_FREE_HOVERBOARDS);
            break;
        case TutorialPopupType::ChangeLog:
            break;
        case TutorialPopupType::Tasks1:
        case TutorialPopupType::Tasks2:
        case TutorialPopupType::ChangeLogEndGame:
            if (controller) {
                controller->QueuePopup("Task_popup");
            }
            break;
        // An Ok button left at _notSet ends up here; it logs an error and still closes the popup.
        default:
            engine::Log::error("tutorialType was not defined in " + gameObject().name());
            break;
        }
    }
    if (controller) {
        controller->ClosePopup();
    }
}

#pragma once

#include "engine/core/Component.h"

// A button of a tutorial popup: Ok leads on to what the popup taught, both actions
// close the popup.
class TutorialButtonNew : public engine::Component {
    ENGINE_COMPONENT(TutorialButtonNew)

    enum class TutorialPopupType {
        _notSet = 0,
        Tasks1 = 1,
        Tasks2 = 2,
        Facebook = 3,
        CollectFromFriends = 4,
        HelmetsNew = 5,
        ChangeLog = 6,
        ChangeLogEndGame = 7
    };
    enum class ButtonAction { Ok = 0, Cancel = 1 };
    static constexpr int NUMBER_OF_FREE_HOVERBOARDS = 3;

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void OnClick();

    TutorialPopupType tutorialType = TutorialPopupType::_notSet;
    ButtonAction buttonAction = ButtonAction::Ok;
};

#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class UILabel;
}

// The fields of the transient message label and their defaults.
class UIMessageHelperBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::UILabel> _label;
    engine::Color shownColor{1, 1, 1, 1};
    bool _wasPermanentlyHidden = false;
};

// One label that shows a short text for two seconds and folds it away; the slide-in
// queue hands it one text at a time and is told when the label is free again.
class UIMessageHelperNew : public UIMessageHelperBase {
    ENGINE_COMPONENT(UIMessageHelperNew)

    static constexpr float kShowSeconds = 2;
    static constexpr float kFoldSeconds = 0.2f;
    static constexpr float kAfterFoldSeconds = 0.5f;

    void awake() override;
    void ShowMessage(const std::string& text, bool bigText);
    void DisableShowLabel();
    void SetTemporaryHidden(bool hidden);
    bool IsShowing() const;

private:
    engine::Routine Fold();
};

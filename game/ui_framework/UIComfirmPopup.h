#pragma once

#include "engine/core/Ref.h"
#include "game/core/LanguageKey.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <functional>
#include <string>

namespace engine {
class Animation;
class UILabel;
} // namespace engine

// The yes/no question popup: four localised texts and an answer callback, run before
// the popup starts to close.
class UIComfirmPopup : public UIBaseScreenNew {
    ENGINE_COMPONENT(UIComfirmPopup)

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;

    void InitShow(LanguageKey titleKey, LanguageKey contentKey, LanguageKey okKey, LanguageKey cancelKey,
                  std::function<void(bool)> onConfirm);
    // Return confirms and the back key cancels, as the two buttons would.
    bool OnMainKey() override;
    bool OnBackKey() override;
    void OnOKBtnClick() { answer(true); }
    void OnCancelBtnClick() { answer(false); }

    // "\n" typed into a text as two characters becomes a line break.
    static std::string WithLineBreaks(std::string text);

    engine::Ref<engine::UILabel> titleLabel, contentLabel, okLabel, cancelLabel;
    engine::Ref<engine::GameObject> okBtn, cancelBtn;
    engine::Ref<engine::Animation> anim;
    std::function<void(bool)> onConfirm;

private:
    void answer(bool ok);
};

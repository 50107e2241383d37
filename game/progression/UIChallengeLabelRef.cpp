/*
 * Collects the challenge popup's labels by object path and then fills them with text in the
 * current language. GetReferences() has to run before Translate(), since labels not yet found are
 * skipped. Both methods work from a local table that pairs a pointer to a member with a path or a
 * text key, so a new label needs a row in each table it takes part in.
 */
#include "game/progression/UIChallengeLabelRef.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/Strings.h"

ENGINE_REGISTER_COMPONENT(UIChallengeLabelRef);

void UIChallengeLabelRef::GetReferences() {
    // Paths start at this component's own object. Renaming or moving an object in the popup's
    // hierarchy breaks its row without an error, and the label is then left empty.
    const std::pair<engine::Ref<engine::UILabel>*, const char*> paths[] = {
        {&m_PlayerTitle, "Main/AnchorCenter/Bg/PlayBtn/m_PlayerTitle"},
        {&m_Title, "Main/AnchorCenter/TopBg/m_Title"},
        {&m_Title_OutLine, "Main/AnchorCenter/TopBg/m_Title_OutLine"},
        {&m_Content, "Main/AnchorCenter/TopBg/m_Content"},
        {&m_LevelTitle, "Main/AnchorCenter/TopBg/CurLv/m_LevelTitle"},
        {&m_TitlePlayers, "Main/AnchorCenter/TopBg/CurPlayer/m_TitlePlayers"},
        {&m_SuccessTitle, "Success/Tween/m_SuccessTitle"},
        {&m_SuccessCloseLabel, "Success/Tween/m_SuccessCloseLabel"},
        {&m_FailOrCoolDownTitle, "FailOrCoolDown/Bg/topBg/m_FailOrCoolDownTitle"},
        {&m_failContent, "FailOrCoolDown/Bg/InnerBg/m_failContent"},
        {&m_FailOrCoolDownBtn, "FailOrCoolDown/Bg/CenterBtn/m_FailOrCoolDownBtn"},
        {&m_NoThankTitle, "FailOrCoolDown/m_NoThankTitle"},
        {&m_NoThankLine, "FailOrCoolDown/m_NoThankLine"},
    };
    // Each row holds the member's address, so assigning through it sets the member although the
    // row itself is a copy. An object without a UILabel counts as missing too.
    for (auto [label, path] : paths) {
        engine::GameObject* found = gameObject().findPath(path);
        *label = engine::Ref<engine::UILabel>(found ? found->getComponent<engine::UILabel>() : nullptr);
    }
}

void UIChallengeLabelRef::Translate() {
    // The title and its outline share one key so that their texts match. m_failContent,
    // m_FailOrCoolDownBtn and m_NoThankLine have no row, so this call leaves their text alone.
    const std::pair<engine::Ref<engine::UILabel>*, LanguageKey> texts[] = {
        {&m_PlayerTitle, LanguageKey::Challenge_Main_PlayBtn},
        {&m_Title, LanguageKey::Challenge_Main_Title},
        {&m_Title_OutLine, LanguageKey::Challenge_Main_Title},
        {&m_Content, LanguageKey::Challenge_Main_Desc},
        {&m_LevelTitle, LanguageKey::Challenge_Main_Level},
        {&m_TitlePlayers, LanguageKey::Challenge_Main_Player},
        {&m_SuccessTitle, LanguageKey::Challenge_SuccessTitle},
        {&m_SuccessCloseLabel, LanguageKey::Challenge_TapToClose},
        {&m_FailOrCoolDownTitle, LanguageKey::Challenge_FailOrCoolDownTitle},
        {&m_NoThankTitle, LanguageKey::Challenge_NoThankText},
    };
    for (auto [label, key] : texts) {
        if (*label) {
            (*label)->setText(Strings::Get(key));
        }
    }
}

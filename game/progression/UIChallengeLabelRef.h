#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"

// The translated labels of the challenge popup and its two panels, found by their paths
// under the popup so that the panels share one set.
class UIChallengeLabelRef : public engine::Component {
    ENGINE_COMPONENT(UIChallengeLabelRef)

    // Finds every label by its path; a missing one stays empty.
    void GetReferences();
    // Fills the found labels from the loaded language.
    void Translate();

    engine::Ref<engine::UILabel> m_PlayerTitle, m_Title, m_Title_OutLine, m_Content, m_LevelTitle,
        m_TitlePlayers, m_SuccessTitle, m_SuccessCloseLabel, m_FailOrCoolDownTitle, m_failContent,
        m_FailOrCoolDownBtn, m_NoThankTitle, m_NoThankLine;
};

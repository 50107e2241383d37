/*
 * Ties each typed screen to the text that names it, in both directions: UIScreenTool turns a type
 * into its name before calling the screen controller, and parses names back into types. The enum
 * and the name table must be changed together.
 */
#pragma once

#include "game/core/EnumNames.h"

#include <array>

// The screens and popups that have a typed identity; each member's name is the name of
// the screen's template. Every other screen is known by its name alone.
enum class UIScreenType {
    // Doubles as the result for a name that can't be parsed, so it should not stand for a real
    // screen.
    None = 0,
    FrontUI = 1,
    IngameUI = 2,
    GameoverUI = 3,
    PauseUI = 4,
    CharacterScreen = 5,
    UpgradesUI_shop = 6,
    NotebookPanel = 7,
    SettingsPopup = 8,
    SaveMePopup = 9,
    Task_popup = 10,
    TipPopup = 11,
    // The spelling is part of the lookup: NameOf hands this text to the controller, so a respelled
    // entry would ask for a different template.
    NotEnoughCurencyPopup = 12,
    HighScorePopup = 13,
    AppraisePopup = 14,
    Box_Open = 15,
    CelebrationPopup = 16,
    ComfirmPopup = 17,
    DailyRewardsPopup = 18,
    GetFreeRewardPopup = 19,
    PlayerLevelPopup = 20,
    GamingTestPopup = 21,
    TestPopup = 22,
    ChallengePopup = 23,
};

template <> struct EnumNames<UIScreenType> {
    using T = UIScreenType;
    // The size counts None plus the 23 screens. A new member needs its own row and a size of 25; a
    // larger size without the row would leave a blank entry at the end.
    static constexpr std::array<EnumMember<T>, 24> members{{
        {"None", T::None},
        {"FrontUI", T::FrontUI},
        {"IngameUI", T::IngameUI},
        {"GameoverUI", T::GameoverUI},
        {"PauseUI", T::PauseUI},
        {"CharacterScreen", T::CharacterScreen},
        {"UpgradesUI_shop", T::UpgradesUI_shop},
        {"NotebookPanel", T::NotebookPanel},
        {"SettingsPopup", T::SettingsPopup},
        {"SaveMePopup", T::SaveMePopup},
        {"Task_popup", T::Task_popup},
        {"TipPopup", T::TipPopup},
        {"NotEnoughCurencyPopup", T::NotEnoughCurencyPopup},
        {"HighScorePopup", T::HighScorePopup},
        {"AppraisePopup", T::AppraisePopup},
        {"Box_Open", T::Box_Open},
        {"CelebrationPopup", T::CelebrationPopup},
        {"ComfirmPopup", T::ComfirmPopup},
        {"DailyRewardsPopup", T::DailyRewardsPopup},
        {"GetFreeRewardPopup", T::GetFreeRewardPopup},
        {"PlayerLevelPopup", T::PlayerLevelPopup},
        {"GamingTestPopup", T::GamingTestPopup},
        {"TestPopup", T::TestPopup},
        {"ChallengePopup", T::ChallengePopup},
    }};
};

#pragma once

#include "engine/core/Event.h"
#include "game/platform_sdk/AdType.h"
#include "game/ui_framework/UIScreenType.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

class UIBaseScreenNew;

namespace UIScreenExtend {

// The typed face of the screen controller: opens screens by type, re-raises the life of
// the few screens that the platform layer cares about (banners, interstitials), and is
// the one way screens ask for an advertisement.
class UIScreenTool {
public:
    static UIScreenTool& Instance();
    // Drops the tool and its listeners (tests).
    static void ResetInstance();

    static UIScreenType ToUIScreenType(std::string_view name);
    static std::string NameOf(UIScreenType type);

    void SwitchScreen(UIScreenType type);
    void PushPopup(UIScreenType type);
    void QueuePopup(UIScreenType type);
    void ClosePopup();
    void CloseAllPopup();
    UIBaseScreenNew* GetScreenByType(UIScreenType type) const;

    void TriggerShow(UIScreenType type);
    void TriggerHide(UIScreenType type);
    void TriggerGainFocus(UIScreenType type);
    void TriggerLooseFocus(UIScreenType type);
    void TriggerCustomLife(UIScreenType type, int index);
    // Real seconds a rewarded video may take to answer before its failure runs.
    static constexpr float kVideoAnswerTimeout = 45;

    // A success callback alone gets a failure that tells the player with a tip. A
    // rewarded video answers exactly once: the failure runs when no answer comes in time.
    void TriggerAd(AdType adType, std::function<void()> success, std::function<void()> failed);

    bool NeedsEvent(UIScreenType type) const { return setNeedEvent.count(type) > 0; }

    const std::set<UIScreenType> setNeedEvent{
        UIScreenType::FrontUI,    UIScreenType::IngameUI,          UIScreenType::GameoverUI,
        UIScreenType::PauseUI,    UIScreenType::SettingsPopup,     UIScreenType::PlayerLevelPopup,
        UIScreenType::Task_popup, UIScreenType::DailyRewardsPopup, UIScreenType::ChallengePopup,
    };

    engine::Event<UIScreenType> ScreenShowEvent;
    engine::Event<UIScreenType> ScreenHideEvent;
    engine::Event<UIScreenType> ScreenGainFocusEvent;
    engine::Event<UIScreenType> ScreenLooseFocusEvent;
    engine::Event<UIScreenType, int> CustomLifeEvent;

private:
    static void AnswerOnce(std::function<void()>& success, std::function<void()>& failed);
};

} // namespace UIScreenExtend

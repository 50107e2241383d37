#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class TweenScale;
class UIButton;
class UILabel;
class UIToggle;
} // namespace engine

// "SubscriptionPopup": what the VIP subscription brings, its terms and the two links, and a
// switch that stops its reminders for a day. Its pay button carries out no purchase.
class SubscriptionPopupNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(SubscriptionPopupNew)
public:
    static constexpr const char* kName = "SubscriptionPopup";
    static constexpr std::int64_t kReminderPauseMicros = 86'400LL * 1'000'000;

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;

    void Refresh();
    void RefreshLabel();
    void OnToggleValue(bool on);
    // No store purchase is made from the game's screens.
    void Pay() {}
    // A link's text: the localised words as a link to the page.
    static std::string LinkText(const std::string& words, const std::string& url);

    engine::Ref<engine::UIButton> purchaseBtn;
    engine::Ref<engine::UILabel> purchaseLabel, trialDescription;
    engine::Ref<engine::UIToggle> toggle;
    engine::Ref<engine::UILabel> titleLabel, reminderLabel, subscribeInfo, termsLink, policyLink;
    // The advantages, in the order of their texts.
    std::vector<engine::Ref<engine::UILabel>> advantages;

private:
    std::vector<engine::Subscription> bindings_;
};

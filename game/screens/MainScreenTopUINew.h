#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
} // namespace engine

// The main menu's top bar: coins, keys, level and experience, each counting up to its new
// value over a second, and the settings button.
class MainScreenTopUINew : public engine::Component {
    ENGINE_COMPONENT(MainScreenTopUINew)

    static constexpr float kCountSeconds = 1.0f;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void OnCoinsChanged();
    void OnKeysChanged();
    void OnLevelChanged();
    void OnExpChanged();
    void OnSettingClick();

    // What a count shows after `progress` seconds of its second: start plus the floor of
    // the part of the way covered.
    static int CountValue(int start, int target, float progress);
    // The number a label's text begins with (before a "/"), 0 when it holds none.
    static int LeadingNumber(const std::string& text);

    engine::Ref<engine::UIProgressBar> expSlider;
    engine::Ref<engine::UILabel> keyAmountLabel;
    engine::Ref<engine::UILabel> coinAmountLabel;
    engine::Ref<engine::UILabel> expAmountLabel;
    engine::Ref<engine::UILabel> levelAmountLabel;
    engine::Ref<engine::UIButton> setting;
    engine::Ref<engine::UISprite> CoinIcon;
    engine::Ref<engine::UISprite> KeyIcon;
    int cacheLv = -1;
    int cacheExp = -1;
    int cacheCoin = -1;
    int cacheKey = -1;

private:
    void startCount(engine::Ref<engine::UILabel> label, int target);
    void startExpCount(int target);
    engine::Routine CountLabel(engine::Ref<engine::UILabel> label, int target);
    engine::Routine CountExp(int target);
    void showExp(int value, int needed);

    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription settingClick_;
};

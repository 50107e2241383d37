#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>

namespace engine {
class GameObject;
class UIProgressBar;
class UISprite;
} // namespace engine
class ActivePropNew;
class IngameScreenNew;
class UISideAnchorNew;

// Fields of one power-up slot; UIPowerupHelperNew fills and moves it.
class UIPowerupHelperBase : public engine::Component {
public:
    enum class FadeTarget { white = 0, green = 1, darkgreen = 2, none = 3 };

    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::UIProgressBar> slider;
    engine::Color storedColor = engine::Color::white();
    engine::Ref<engine::UISprite> sliderBG;
    float sliderSteps = 0;
    engine::Ref<engine::UISprite> icon;
    engine::Color originalColor = engine::Color::white();
    engine::Ref<engine::UISprite> iconBG;
    FadeTarget oldFadeTarget = FadeTarget::none;
    engine::Ref<engine::GameObject> container;
    float lerpTime = 1;
    engine::Ref<UISideAnchorNew> anchor;
    bool inverse = false;
    engine::Ref<IngameScreenNew> _ingameScreen;
    FadeTarget currentFadeTarget = FadeTarget::none;
    std::array<engine::Color, 3> colorTargets{engine::Color{1, 1, 1, 1},
                                              engine::Color{149 / 255.0f, 192 / 255.0f, 34 / 255.0f, 1},
                                              engine::Color{84 / 255.0f, 118 / 255.0f, 64 / 255.0f, 1}};
    std::shared_ptr<ActivePropNew> _powerup;
};

// One slot of the bottom-corner power-up layout: the power-up's icon and a bar of its time
// left, blinking as it runs out; while it shows the double multiplier it pulses the in-run
// display's multiplier label green.
class UIPowerupHelperNew : public UIPowerupHelperBase {
    ENGINE_COMPONENT(UIPowerupHelperNew)

    // How fast the label pulse moves through its phases, per second.
    static constexpr float kFadeSpeed = 8.2343f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void SetPowerupSlot(const std::shared_ptr<ActivePropNew>& powerup);
    void FadingToWhiteToGreenToDarkGreen(bool sendInverse);
    void ReturnToNormal();
    void HidePowerupSlot();
    void setContainerPosition(float x, float y, float z);
    int getSliderWidth() const;
    int getHalfIconBGWidth() const;
    int getSliderHeight() const;
    bool ShowsDoubleMultiplier() const;

private:
    IngameScreenNew* ingameScreen();
    void blend(FadeTarget target, float factor);
    void showRunningOut(float leftTime);
    void measureSlider();
};

#pragma once

#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "game/ui_framework/UIBaseScreenNew.h"

// Developer popup for a run in progress: power-ups, city changes, score and chest
// shortcuts, and the lane-change and swipe tuning. The run is paused while it shows.
class GamingTestPopup : public UIBaseScreenNew {
    ENGINE_COMPONENT(GamingTestPopup)

    void fields(engine::FieldVisitor& v) override;
    void Init() override;
    void Show() override;
    void Hide() override;

    // The actions behind the buttons.
    void OnFlypack();
    void OnDoubleScore();
    void OnCoinMagnet();
    void OnSuperShoes();
    void OnClose();
    void OnCity() { ChangeCity(kCityOrder); }
    void OnForest() { ChangeCity(kForestOrder); }
    void OnSnow() { ChangeCity(kSnowOrder); }
    void OnHighScore();
    void OnChest();
    // The typed lane-change length and minimum swipe distance; a text that is not a number
    // (or is negative) leaves the value as it was.
    void SetLaneLength(const std::string& text);
    void SetSwipeDistance(const std::string& text);
    // The day slider, 0 to 1: time of day 3 - 2 x slider.
    void SetDay(float slider);
    float DaySlider() const { return daySlider; }
    void ChangeCity(int trackOrder);

    static constexpr int kCityOrder = 0;
    static constexpr int kForestOrder = 2;
    static constexpr int kSnowOrder = 1;
    engine::Ref<engine::UIButton> flypackButton, doubleScoreButton, coinMagnetButton, superShoesButton;
    engine::Ref<engine::UIButton> closeButton, cityButton, forestButton, snowButton;
    engine::Ref<engine::UIButton> highScoreButton, chestButton;
    engine::Ref<engine::UIInput> laneLengthInput, swipeDistanceInput;
    engine::Ref<engine::UISlider> daySliderBar;
    engine::Ref<engine::UILabel> dayLabel;

private:
    void bind(engine::Ref<engine::UIButton>& button, void (GamingTestPopup::*action)());
    void showValues();
    float daySlider = 1;
    // Set while the controls are filled from the game, so that filling them changes nothing.
    bool fillingControls_ = false;
};

#pragma once

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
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
    void ChangeLaneLength(float delta);
    void ChangeSwipeDistance(float delta);
    // The day slider, 0 to 1: time of day 3 - 2 x slider.
    void ChangeDay(float delta);
    float DaySlider() const { return daySlider; }
    void ChangeCity(int trackOrder);

    static constexpr int kCityOrder = 0;
    static constexpr int kForestOrder = 2;
    static constexpr int kSnowOrder = 1;
    static constexpr float kLaneLengthStep = 1.0f;
    static constexpr float kSwipeDistanceStep = 0.01f;
    static constexpr float kDayStep = 0.1f;

    engine::Ref<engine::UIButton> flypackButton, doubleScoreButton, coinMagnetButton, superShoesButton;
    engine::Ref<engine::UIButton> closeButton, cityButton, forestButton, snowButton;
    engine::Ref<engine::UIButton> highScoreButton, chestButton;
    engine::Ref<engine::UIButton> laneLengthUpButton, laneLengthDownButton;
    engine::Ref<engine::UIButton> swipeDistanceUpButton, swipeDistanceDownButton;
    engine::Ref<engine::UIButton> dayUpButton, dayDownButton;
    engine::Ref<engine::UILabel> laneLengthLabel, swipeDistanceLabel, dayLabel;

private:
    void bind(engine::Ref<engine::UIButton>& button, void (GamingTestPopup::*action)());
    void bindStep(engine::Ref<engine::UIButton>& button, void (GamingTestPopup::*change)(float), float delta);
    void showValues();
    float daySlider = 1;
};

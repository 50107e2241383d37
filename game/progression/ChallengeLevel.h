#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>

// One level of the challenge ladder: its name, its target and the plate under them,
// coloured by whether the level is ahead, current or passed.
class ChallengeLevel : public engine::Component {
    ENGINE_COMPONENT(ChallengeLevel)
    void fields(engine::FieldVisitor& v) override;

    static constexpr engine::Color kNameColor{0.0f, 0.247f, 0.584f, 1.0f};
    static constexpr engine::Color kGrayNameColor{0.298f, 0.298f, 0.298f, 1.0f};
    static constexpr engine::Color kTargetYellow{1.0f, 0.941f, 0.0f, 1.0f};
    static constexpr engine::Color kTargetCyan{0.545f, 1.0f, 0.961f, 1.0f};
    static constexpr engine::Color kTargetGray{0.753f, 0.753f, 0.753f, 1.0f};

    void InitData(int lv, const std::string& target);
    void Reset();
    void SetLvNameLabel(bool isGray);
    // 1 the current level, 0 a level ahead, anything else a passed one.
    void SetTargetLabel(int state);
    void Select();
    void SetAlreadyPass(bool isHideTarget);
    void ShowBiggerTween();
    void StopTween();

    std::string NormalSpriteName = "chal_levelBottom";
    std::string GraySpriteName = "chal_levelBottom1";
    engine::Ref<engine::UISprite> BottomBg;
    engine::Ref<engine::UILabel> lvNameLabel, lvTargetLabel;
    engine::Ref<engine::TweenScale> tweenScale;

private:
    void showTarget(bool shown, const engine::Color& bottom);
    void setBottom(const std::string& sprite);
};

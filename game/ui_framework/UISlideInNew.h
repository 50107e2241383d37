#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

// The fields of a slide-in banner and their defaults.
class UISlideInBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    glm::vec3 posOn{0, 0, 0};
    glm::vec3 posOff{0, 340, 0};
    float _slideOutTimer = 3;
    float _readyForNextTimer = 1;
    bool _triggerSlideOut = false;
    bool _triggerReadyForNext = false;
    std::function<void()> _onDidShowCallback;
};

// A band that springs down from above the top edge, stays a moment and springs back;
// when it has left, the slide-in queue may start the next notice. Counted in unscaled
// time, so notices also come and go while the run is paused.
class UISlideInNew : public UISlideInBase {
    ENGINE_COMPONENT(UISlideInNew)

    static constexpr float kShownSeconds = 1.5f;
    static constexpr float kLeaveSeconds = 0.5f;
    static constexpr float kDidShowSeconds = 0.5f;
    static constexpr float kSpringStrength = 10;

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

    virtual void SlideIn(std::function<void()> onDidShow);
    virtual void SlideOut();
    virtual void ReadyForNewMessage();
    void SetupSlideIn();
    // Fills the banner's one text label and slides it in.
    void SetupWithText(const std::string& text);

    // The banner's text (the error and tip banners' only label).
    engine::Ref<engine::UILabel> messageLabel;

private:
    void springTo(const glm::vec3& position);
    float didShowTimer_ = -1;
};

// The banner for a completed mission or achievement: the name and what was completed.
class UISlideInTaskHelperNew : public UISlideInNew {
    ENGINE_COMPONENT(UISlideInTaskHelperNew)
    void fields(engine::FieldVisitor& v) override;
    void SetupSlideInTask(const std::string& message);
    void SetupSlideInAchievement(const std::string& message);
    engine::Ref<engine::UILabel> line1, line2;

private:
    void setup(const std::string& message, const std::string& what);
};

// The banner for a completed mission set.
class UISlideInTaskSetHelperNew : public UISlideInNew {
    ENGINE_COMPONENT(UISlideInTaskSetHelperNew)
    void fields(engine::FieldVisitor& v) override;
    // The multiplier is passed but not shown.
    void SetupSlideInTaskSet(int multiplier);
    engine::Ref<engine::UILabel> line1, lineReward, lineRewardShadow, coinLabel;
    engine::Ref<engine::UISprite> superChest, coinIcon;
};

// The banner for an unlock.
class UISlideInUnlockNew : public UISlideInNew {
    ENGINE_COMPONENT(UISlideInUnlockNew)
    void fields(engine::FieldVisitor& v) override;
    void SetupSlideInUnlock(const std::string& message);
    engine::Ref<engine::UILabel> youUnlockLbl, UnlockName;
};

// The banner for errors and tips shown as errors.
class UISlideInErrorMessageNew : public UISlideInNew {
    ENGINE_COMPONENT(UISlideInErrorMessageNew)
    void SetupErrorMessage(const std::string& message) { SetupWithText(message); }
};

// The banner for tips; its label is named `_tipLabel` in templates.
class UISlideInTopRunTipNew : public UISlideInNew {
    ENGINE_COMPONENT(UISlideInTopRunTipNew)
    void fields(engine::FieldVisitor& v) override;
    void SetupSlideTopRunTip(const std::string& tip) { SetupWithText(tip); }
};

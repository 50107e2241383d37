#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/PropTypeNew.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
class UIHitRect;
class UILabel;
class UISprite;
} // namespace engine
class SlideinPowerupHelperNew;

// Fields of one boost button.
class SlideinPowerupButtonBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    static constexpr engine::Color ACTIVE_BUTTON_BACKGROUND_COLOR{253 / 255.0f, 225 / 255.0f, 15 / 255.0f,
                                                                  229 / 255.0f};
    static constexpr engine::Color INACTIVE_BUTTON_BACKGROUND_COLOR{0, 0, 0, 128 / 255.0f};

    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::UISprite> _background;
    bool hasInit = false;
    engine::Ref<engine::UILabel> _amount;
    engine::Ref<SlideinPowerupHelperNew> _helper;
    PropTypeNew propType = PropTypeNew::_notset;
    int index = 0;
};

// One boost of the panel: its held amount, a slide in and out by spring, and a tap that
// asks the panel to use the boost.
class SlideinPowerupButtonNew : public SlideinPowerupButtonBase {
    ENGINE_COMPONENT(SlideinPowerupButtonNew)

    // How long the background takes to fade back after a release, in seconds.
    static constexpr float kReleaseFade = 0.5f;
    static constexpr float kSpringStrength = 10;

    void awake() override;
    void update() override;
    void onDisable() override;

    void InitSlideinButton(SlideinPowerupHelperNew& helper, int buttonIndex, PropTypeNew kind,
                           const glm::vec3& position);
    void Show(const glm::vec3& offPosition, const glm::vec3& onPosition);
    void Hide(bool instant, const glm::vec3& offPosition);
    void UpdateAmount();
    void Send();
    void OnPressButton();
    void OnReleaseButton();
    void SetPowerupColor(bool animateIn);
    void ResetPowerupButtonColor();
    // Whether a tap reaches the button.
    bool ColliderEnabled() const;
    void SetCollider(bool on);

private:
    engine::UIHitRect* collider() const;

    float releaseFade_ = -1;
    std::vector<engine::Subscription> subscriptions_;
};

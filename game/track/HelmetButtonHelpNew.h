#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class UILabel;
} // namespace engine
class HelmetNew;

// The fields of the in-run hoverboard button and their defaults.
class HelmetButtonHelpBase : public engine::Component {
public:
    enum class AnimatingState { _notset = 0, OnScreen = 1, OffScreen = 2, AnimatingIn = 3, AnimatingOut = 4 };

    void fields(engine::FieldVisitor& v) override;

    bool IsActive = false;
    HelmetNew* helmet = nullptr;
    // What slides in and out; the button's own object when unset.
    engine::Ref<engine::GameObject> target;
    float current = 0;
    glm::vec3 onScreen{0};
    glm::vec3 offScreen{0};
    AnimatingState animatingState = AnimatingState::OffScreen;
    engine::Ref<engine::UILabel> amountLbl;
    float duration = 0.5f;
};

// The in-run button that starts a hoverboard ride: it shows the boards in stock, slides
// out while a ride runs or when the stock is spent, and back in when a board can start.
class HelmetButtonHelpNew : public HelmetButtonHelpBase {
    ENGINE_COMPONENT(HelmetButtonHelpNew)

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void Init();
    // Shown after the tutorial with a board in stock; hidden otherwise.
    void Show();
    void AnimatIn();
    void AnimatOut();
    void OnClick();
    void UpdateLabels();

private:
    static int boardsInStock();
    engine::GameObject& moved();

    std::uint64_t amountHandle_ = 0;
    std::uint64_t startHandle_ = 0;
    std::uint64_t resetHandle_ = 0;
    std::uint64_t clickHandle_ = 0;
};

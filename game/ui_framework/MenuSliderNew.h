#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
class UIHitRect;
class UISprite;
} // namespace engine

enum class ScrollDirectionNew { Up = 0, Down = 1, Left = 2, Right = 3, Stationary = 4 };

class MenuSliderBase : public engine::Component {
public:
    struct MenuTween {
        engine::Ref<engine::GameObject> tween;
        glm::vec3 showLocalPos{0};
        glm::vec3 hideLocalPos{0};
        void fields(engine::FieldVisitor& v) { v("tween", tween); }
    };

    void fields(engine::FieldVisitor& v) override;

    int menuBgInitialValue = 0;
    float duration = 2;
    ScrollDirectionNew direction = ScrollDirectionNew::Down;
    float menuBgHideValue = 2;
    engine::Ref<engine::UISprite> menuBg;
    std::vector<MenuTween> tweens;
    engine::Ref<engine::UISprite> menuArrow;
    engine::Ref<engine::GameObject> menuTip;
    engine::Ref<engine::UIHitRect> _menuMask;
};

// The main screen's fold-out side menu: its toggle slides a row of buttons out of, or
// back into, the collapsed place while the bar behind them grows or shrinks and the arrow
// turns half a circle. The profile remembers whether it is open.
class MenuSliderNew : public MenuSliderBase {
    ENGINE_COMPONENT(MenuSliderNew)

    static constexpr const char* kSlideSound = "chilun";

    void awake() override;
    void start() override { restore(); }
    void onDisable() override { restore(); }

    // The toggle button.
    void Show();
    void TweenOut(float t);
    void TweenIn(float t);

private:
    void restore();
    // Items, bar and arrow at a share of the way from closed (0) to open (1).
    void placeOpen(float open);
    void setBar(float size);
    void setArrow(float degrees);
    void setMask(bool on);
};

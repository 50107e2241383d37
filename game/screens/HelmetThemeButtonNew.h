#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class UISprite;
} // namespace engine

class HelmetThemeButtonBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::UISprite> _icon, _background;
    int _index = 0;
    engine::Ref<engine::GameObject> selectedSprite, ownedSprite;
    engine::Event<int> OnPress;
};

// One outfit of a hoverboard: its icon, and whether it is owned or the one in use.
class HelmetThemeButtonNew : public HelmetThemeButtonBase {
    ENGINE_COMPONENT(HelmetThemeButtonNew)

    // The states SetButtonState understands.
    static constexpr int kNotOwned = 0;
    static constexpr int kOwned = 1;
    static constexpr int kSelected = 2;

    void awake() override;
    int ThemeIndex() const { return _index; }
    void InitButton(const std::string& iconSpriteName, const engine::Color& backgroundColor,
                    const engine::Color& iconColor, int index);
    void SetButtonState(int state);
    void ButtonPressed();

private:
    bool _bound = false;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class UISprite;
class UITweener;
} // namespace engine

// One outfit button of the character screen's outfit column: its sprites, a lock mark
// while the outfit is not owned, and a pulsing selection mark on the outfit shown.
class CharacterThemeButtonNew : public engine::Component {
    ENGINE_COMPONENT(CharacterThemeButtonNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void SetColors(const std::string& background, const std::string& icon, int index, bool unlocked,
                   bool selected);
    void Refresh(bool unlocked, bool selected);
    void OnSelected();
    void UnSelect();
    void ButtonPressed() { _onPress.raise(_index); }
    void SetIndex(int index) { _index = index; }
    int index() const { return _index; }
    bool isSelected() const { return _isSelected; }

    engine::EventHandle AddOnPressListener(std::function<void(int)> handler);
    void RemoveOnPressListener(engine::EventHandle handle) { _onPress.unsubscribe(handle); }

    engine::Ref<engine::UISprite> _background;
    engine::Ref<engine::UISprite> _icon;
    engine::Ref<engine::UISprite> _locked;
    engine::Ref<engine::UISprite> _select;
    engine::Ref<engine::UITweener> _anim;

private:
    void SetLocked(bool unlocked);

    engine::Event<int> _onPress;
    int _index = 0;
    bool _isSelected = false;
    bool _bound = false;
};

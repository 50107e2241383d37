/*
 * Splits a card into a base that holds the sprite references and their field names, and a
 * component that changes the icon.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class UISprite;
} // namespace engine

class UICardBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;
    engine::Ref<engine::UISprite> bg, icon;
};

// An icon on a card background.
class UICardNew : public UICardBase {
    ENGINE_COMPONENT(UICardNew)
    void Set(const std::string& iconName);
};

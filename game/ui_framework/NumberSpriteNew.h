#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UISprite;
} // namespace engine

// The sprites of a level number: a lead sprite and up to three digits.
class NumberSpriteBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::UISprite> x, num3, num2, num1;
};

// A level number drawn with digit sprites ("A_sz0" to "A_sz9") after a lead sprite; three
// digits overlap a little so the number stays compact.
class NumberSpriteNew : public NumberSpriteBase {
    ENGINE_COMPONENT(NumberSpriteNew)

    static constexpr const char* kDigitPrefix = "A_sz";
    static constexpr int kOverlap = 10;

    // Numbers outside 0..999 are shown clamped to that range.
    void SetLevelNumber(int number);
};

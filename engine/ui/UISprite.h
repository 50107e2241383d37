#pragma once

#include "engine/ui/UISpriteGeometry.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>

namespace engine {

class UIAtlas;
struct UISpriteData;

// A named picture of an atlas from "UI/Atlases": drawn stretched, sliced by its borders,
// or partly filled.
class UISprite : public UIWidget {
    ENGINE_COMPONENT(UISprite)
    void fields(FieldVisitor& v) override;

    const std::string& atlasName() const { return atlasName_; }
    void setAtlas(std::string name);
    void setAtlas(std::shared_ptr<UIAtlas> atlas);
    UIAtlas* atlas() const;
    const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(std::string name);
    // The atlas's record of the sprite, or null.
    const UISpriteData* spriteData() const;

    UISpriteType type() const { return type_; }
    void setType(UISpriteType t);
    UIFillDirection fillDirection() const { return fillDirection_; }
    void setFillDirection(UIFillDirection d);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    bool invert() const { return invert_; }
    void setInvert(bool invert);
    bool fillCenter() const { return fillCenter_; }

    // Sizes the widget to the sprite's pixels.
    void makePixelPerfect() override;
    const UIImage* image() const override;

protected:
    void fill(UIGeometry& g) override;

private:
    void resolve() const;

    std::string atlasName_ = "Main";
    std::string spriteName_;
    UISpriteType type_ = UISpriteType::Simple;
    UIFillDirection fillDirection_ = UIFillDirection::Horizontal;
    float fillAmount_ = 1;
    bool invert_ = false;
    bool fillCenter_ = true;
    mutable std::shared_ptr<UIAtlas> atlas_;
    mutable bool resolved_ = false;
};

} // namespace engine

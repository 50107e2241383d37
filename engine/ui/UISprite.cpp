/*
 * Turns a named atlas picture into widget geometry. The setters store state and mark the widget as
 * changed, and fill reads that state and picks the UISpriteGeometry routine for the sprite type.
 * The atlas is looked up by name when first needed; atlas_ and resolved_ cache the answer, so code
 * that changes atlasName_ must also update resolved_.
 */
#include "engine/ui/UISprite.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(UISprite);

void UISprite::fields(FieldVisitor& v) {
    UIWidget::fields(v);
    v("atlas", atlasName_);
    v("spriteName", spriteName_);
    v("spriteType", type_); // "type" names the component in templates
    v("fillDirection", fillDirection_);
    v("fillAmount", fillAmount_);
    v("invert", invert_);
    v("fillCenter", fillCenter_);
    // The visitor may have written a new atlas name, so the cached atlas can no longer be relied
    // on.
    resolved_ = false;
}

// A null result is cached as well: a name that finds no atlas is not looked up again until
// resolved_ is reset.
void UISprite::resolve() const {
    if (!resolved_) {
        atlas_ = UIAtlas::find(atlasName_);
        resolved_ = true;
    }
}

void UISprite::setAtlas(std::string name) {
    atlasName_ = std::move(name);
    resolved_ = false;
    markAsChanged();
}

void UISprite::setAtlas(std::shared_ptr<UIAtlas> atlas) {
    // The name is read before the move, which leaves the parameter empty.
    atlasName_ = atlas ? atlas->name() : std::string();
    atlas_ = std::move(atlas);
    // Counts as resolved, so that resolve() does not replace the given atlas with one found by
    // name.
    resolved_ = true;
    markAsChanged();
}

UIAtlas* UISprite::atlas() const {
    resolve();
    return atlas_.get();
}

void UISprite::setSpriteName(std::string name) {
    if (name != spriteName_) {
        spriteName_ = std::move(name);
        markAsChanged();
    }
}

const UISpriteData* UISprite::spriteData() const {
    UIAtlas* a = atlas();
    return a ? a->sprite(spriteName_) : nullptr;
}

void UISprite::setType(UISpriteType t) {
    if (t != type_) {
        type_ = t;
        markAsChanged();
    }
}

void UISprite::setFillDirection(UIFillDirection d) {
    if (d != fillDirection_) {
        fillDirection_ = d;
        markAsChanged();
    }
}

void UISprite::setFillAmount(float amount) {
    // NaN becomes 0 here. It would pass through the clamp and, as it never equals itself, mark the
    // widget as changed on every call.
    amount = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f);
    if (amount != fillAmount_) {
        fillAmount_ = amount;
        markAsChanged();
    }
}

void UISprite::setInvert(bool invert) {
    if (invert != invert_) {
        invert_ = invert;
        markAsChanged();
    }
}

void UISprite::makePixelPerfect() {
    if (const UISpriteData* s = spriteData()) {
        setDimensions(s->width, s->height);
    }
}

const UIImage* UISprite::image() const {
    UIAtlas* a = atlas();
    return a && a->image() ? a->image().get() : nullptr;
}

void UISprite::fill(UIGeometry& g) {
    const UISpriteData* s = spriteData();
    if (!s) {
        return;
    }
    // atlas_ can be used directly: spriteData() has just resolved it, and a record is only
    // returned when there is an atlas.
    glm::vec4 uv = atlas_->uv(*s);
    glm::vec4 rect = drawingDimensions();
    glm::vec4 full = {uv.x, uv.y, uv.z, uv.w};
    // The draw region crops the texture with the rectangle.
    glm::vec4 r = drawRegion_;
    // With u from 0.2 to 0.6 and a region from 0 to 0.5 across, the cropped u runs from 0.2 to
    // 0.4.
    uv = {full.x + (full.z - full.x) * r.x, full.y + (full.w - full.y) * r.y,
          full.x + (full.z - full.x) * r.z, full.y + (full.w - full.y) * r.w};
    Color32 c = drawColor();
    switch (type_) {
    case UISpriteType::Sliced:
        if (s->hasBorder()) {
            float W = static_cast<float>(atlas_->image()->width()),
                  H = static_cast<float>(atlas_->image()->height());
            glm::vec4 border{static_cast<float>(s->borderLeft), static_cast<float>(s->borderBottom),
                             static_cast<float>(s->borderRight), static_cast<float>(s->borderTop)};
            // Borders are in pixels of the whole atlas image, so they are divided by its size: 8
            // pixels of a 256 pixel wide image are 0.03125 in u.
            glm::vec4 uvBorder{border.x / W, border.y / H, border.z / W, border.w / H};
            UISpriteGeometry::sliced(g, rect, full, border, uvBorder, c, fillCenter_);
            break;
        }
        UISpriteGeometry::simple(g, rect, uv, c);
        break;
    case UISpriteType::Filled:
        UISpriteGeometry::filled(g, rect, full, c, fillDirection_, fillAmount_, invert_);
        break;
    case UISpriteType::Simple:
        UISpriteGeometry::simple(g, rect, uv, c);
        break;
    }
}

} // namespace engine

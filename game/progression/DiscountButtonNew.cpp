/*
 * Fills a shop button from a product row. awake records the authored sprite, size, positions and
 * colour, ShowNoDiscount puts them back and sets the description, and Common adds what depends on
 * the product alone. awake has to run first, since until then the recorded look holds just its
 * defaults. Widgets that are not assigned are skipped.
 */
#include "game/progression/DiscountButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/InAppDataNew.h"
#include "game/progression/InAppProfileNew.h"

ENGINE_REGISTER_COMPONENT(DiscountButtonNew);

void DiscountButtonNew::fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("description", description);
    v("price", price);
    v("fill", fill);
    v("content", content);
    v("vipTip", vipTip);
}

void DiscountButtonNew::awake() {
    if (fill) {
        plain_.fillSprite = fill->spriteName();
        plain_.fillSize = {fill->width(), fill->height()};
    }
    if (content) {
        plain_.contentPos = content->transform().localPosition();
    }
    if (description) {
        plain_.descriptionPos = description->transform().localPosition();
        // Kept as Color32 and turned back with toColor when the plain look is restored.
        plain_.descriptionColor = engine::Color32::from(description->color());
    }
    if (price) {
        plain_.pricePos = price->transform().localPosition();
    }
    // Hidden at the start; Common switches it on when the player and the product qualify.
    if (vipTip) {
        vipTip->setActive(false);
    }
}

void DiscountButtonNew::ShowNoDiscount(int productIndex, const std::string& backupDescription) {
    const InAppProfileNew* product = InAppDataNew::Product(productIndex);
    // An unknown index leaves the button exactly as it was, look included.
    if (!product) {
        return;
    }
    if (fill) {
        fill->setDimensions(plain_.fillSize.x, plain_.fillSize.y);
        fill->setSpriteName(plain_.fillSprite);
    }
    if (content) {
        content->transform().setLocalPosition(plain_.contentPos);
    }
    if (price) {
        price->transform().setLocalPosition(plain_.pricePos);
    }
    if (description) {
        // The product's own text wins; the backup is used when that text is empty.
        description->setText(product->description.empty() ? backupDescription : product->description);
        description->transform().setLocalPosition(plain_.descriptionPos);
        description->setColor(plain_.descriptionColor.toColor());
    }
    Common(productIndex);
}

void DiscountButtonNew::Common(int productIndex) {
    const InAppProfileNew* product = InAppDataNew::Product(productIndex);
    // Checked again because Common is public and can be called without ShowNoDiscount.
    if (!product) {
        return;
    }
    if (icon) {
        icon->setSpriteName(product->iconName);
    }
    if (price) {
        price->setText(product->price);
    }
    if (vipTip && PlayerInfoNew::Instance().hasSubscribed() && product->type == InAppDataNew::DataType::Key) {
        vipTip->setActive(true);
    }
}

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color32.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
class UILabel;
class UISprite;
} // namespace engine

// The base of a product button of the shop lists: icon, description and price of one row
// of the product table. It records its plain look when created, so a button that showed a
// discount can be put back as it was.
class DiscountButtonNew : public engine::Component {
    ENGINE_COMPONENT(DiscountButtonNew)
public:
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    // The plain look of product `productIndex`; `backupDescription` stands in when the
    // product has no description of its own.
    void ShowNoDiscount(int productIndex, const std::string& backupDescription);
    // Icon and price of the product, and the VIP tip on gem packs of a subscriber.
    void Common(int productIndex);

    engine::Ref<engine::UISprite> icon;
    engine::Ref<engine::UILabel> description, price;
    engine::Ref<engine::UISprite> fill;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> vipTip;

private:
    struct Look {
        std::string fillSprite;
        glm::ivec2 fillSize{0};
        glm::vec3 contentPos{0}, descriptionPos{0}, pricePos{0};
        engine::Color32 descriptionColor{255, 255, 255, 255};
    };
    Look plain_;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"

#include <vector>

// Notice dots of one widget: bit t of ids[i] set means dot i shows notice type t.
class NotificationNew : public engine::Component {
    ENGINE_COMPONENT(NotificationNew)
public:
    void fields(engine::FieldVisitor& v) override;

    void SetNotification(int id, bool value);
    const std::vector<int>& GetIds() const { return ids; }

    std::vector<engine::Ref<engine::UISprite>> dots;
    std::vector<int> ids;
};

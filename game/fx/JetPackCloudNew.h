#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

// The clouds rushing past the flypack: scrolls its material's texture sideways, wrapping.
class JetPackCloudNew : public engine::Component {
    ENGINE_COMPONENT(JetPackCloudNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void update() override;
    float offset() const { return offsetX_; }

    std::shared_ptr<engine::Material> material;
    float startOffset = 0;
    float scrollSpeed = 0.5f;

private:
    void apply();
    float offsetX_ = 0;
};

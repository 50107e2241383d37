#pragma once

#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>

namespace engine {

// A whole image (or the part `uvRect` of it) stretched over the widget.
class UITexture : public UIWidget {
    ENGINE_COMPONENT(UITexture)
    void fields(FieldVisitor& v) override;

    const std::shared_ptr<UIImage>& texture() const;
    void setTexture(std::shared_ptr<UIImage> image);
    // (x, y, width, height) in texture coordinates.
    const glm::vec4& uvRect() const { return uvRect_; }
    void setUvRect(const glm::vec4& r);
    void makePixelPerfect() override;
    const UIImage* image() const override { return texture().get(); }

protected:
    void fill(UIGeometry& g) override;

private:
    std::string path_; // a PNG resource, read on first use
    glm::vec4 uvRect_{0, 0, 1, 1};
    mutable std::shared_ptr<UIImage> texture_;
    mutable bool loaded_ = false;
};

} // namespace engine

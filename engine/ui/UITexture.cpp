/*
 * Reads an image on first demand and draws a part of it over the widget. Drawing and sizing go
 * through texture(), which decodes the file once; `loaded_` records that it tried, whether or not
 * an image came out.
 */
#include "engine/ui/UITexture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISpriteGeometry.h"

#include <stb_image.h>

namespace engine {

ENGINE_REGISTER_COMPONENT(UITexture);

void UITexture::fields(FieldVisitor& v) {
    UIWidget::fields(v);
    v("texture", path_);
    v("uvRect", uvRect_);
    // The path may have changed, so the next texture() call reads it again.
    loaded_ = false;
}

const std::shared_ptr<UIImage>& UITexture::texture() const {
    if (!loaded_) {
        // Set before the attempt, so that a file that can't be read is tried and logged once
        // rather than at each call.
        loaded_ = true;
        if (!path_.empty()) {
            auto bytes = Resources::loadBytes(path_);
            int w = 0, h = 0, n = 0;
            unsigned char* data =
                bytes && !bytes->empty() && bytes->size() < 0x7fffffffu
                    ? stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &n, 4)
                    : nullptr;
            if (!data) {
                Log::error(Log::format("UITexture: cannot read image ", path_));
            } else {
                texture_ = std::make_shared<UIImage>(path_, w, h);
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const unsigned char* p =
                            data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(x)) *
                                       4;
                        // Decoded rows run from the top down while the image's rows run upwards:
                        // with h = 4, row 0 goes to row 3.
                        texture_->setPixel(x, h - 1 - y, Color32(p[0], p[1], p[2], p[3]));
                    }
                }
                stbi_image_free(data);
            }
        }
    }
    return texture_;
}

void UITexture::setTexture(std::shared_ptr<UIImage> image) {
    texture_ = std::move(image);
    // Keeps texture() from loading `path_` over the given image.
    loaded_ = true;
    markAsChanged();
}

void UITexture::setUvRect(const glm::vec4& r) {
    if (r != uvRect_) {
        uvRect_ = r;
        markAsChanged();
    }
}

void UITexture::makePixelPerfect() {
    if (auto& t = texture()) {
        setDimensions(t->width(), t->height());
    }
}

void UITexture::fill(UIGeometry& g) {
    if (!texture()) {
        return;
    }
    glm::vec4 r = drawRegion_;
    // Picks the drawn fraction of uvRect: (0.5, 0, 0.5, 1) with a draw region of (0, 0, 0.5, 1)
    // gives u from 0.5 to 0.75.
    glm::vec4 uv{uvRect_.x + uvRect_.z * r.x, uvRect_.y + uvRect_.w * r.y, uvRect_.x + uvRect_.z * r.z,
                 uvRect_.y + uvRect_.w * r.w};
    UISpriteGeometry::simple(g, drawingDimensions(), uv, drawColor());
}

} // namespace engine

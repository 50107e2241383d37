/*
 * Builds grey copies of single sprites out of their atlas image and caches them by name. A request
 * first looks for an existing entry and adds a reference; otherwise it reads the sprite's pixels,
 * converts them and stores the copy with one reference. A release recomputes the key from the
 * sprite, so the sprite must still have the same atlas image and sprite name as when it asked, or
 * a different entry is looked up.
 */
#include "game/ui_framework/UIGrayTextureManager.h"

#include "engine/core/Log.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"

#include <stdexcept>
#include <vector>

UIGrayTextureManager& UIGrayTextureManager::instance() {
    static UIGrayTextureManager manager;
    return manager;
}

// Returns a reference to the shared member buffer, which the next call overwrites. The image name
// is part of the key so that equal sprite names in differently named atlas images stay apart.
const std::string& UIGrayTextureManager::keyOf(const engine::UISprite& sprite) {
    const engine::UIAtlas* atlas = sprite.atlas();
    cacheKeyBuilder.clear();
    cacheKeyBuilder += atlas && atlas->image() ? atlas->image()->name() : std::string();
    cacheKeyBuilder += '_';
    cacheKeyBuilder += sprite.spriteName();
    return cacheKeyBuilder;
}

// The caller must have checked the atlas, its image and the sprite data, since they are
// dereferenced here without a test.
std::shared_ptr<engine::UIImage> UIGrayTextureManager::makeGray(const engine::UISprite& sprite) {
    const engine::UIAtlas* atlas = sprite.atlas();
    const engine::UISpriteData* data = sprite.spriteData();
    auto gray = std::make_shared<engine::UIImage>(sprite.spriteName() + "_Gray", data->width, data->height);
    // One picture, no neighbours: smooth between its pixels, and never wrapping round to
    // bleed the opposite edge in.
    gray->filter = engine::FilterMode::Bilinear;
    gray->wrap = engine::TextureWrap::Clamp;
    try {
        // With an image 1024 high and a sprite at y 100 with height 50, the rows start at 1024 -
        // 100 - 50 = 874.
        const engine::UIImage& source = *atlas->image();
        // The atlas rectangle is measured from the top, the pixel rows from the bottom.
        const int y = source.height() - data->y - data->height;
        std::vector<engine::Color32> pixels;
        if (!source.getPixels(data->x, y, data->width, data->height, pixels)) {
            throw std::runtime_error("the sprite's rectangle lies outside the atlas's pixels");
        }
        for (auto& p : pixels) {
            // A weighted sum of the channels: (200, 100, 50) gives 59.8 + 58.7 + 5.7 = 124.2.
            // Alpha is carried over, so the sprite keeps its outline.
            const float grey = 0.299f * static_cast<float>(p.r) + 0.587f * static_cast<float>(p.g) +
                               0.114f * static_cast<float>(p.b);
            const auto g = engine::Color32::toByte(grey / 255.0f);
            p = {g, g, g, p.a};
        }
        if (!gray->setPixels(0, 0, data->width, data->height, pixels)) {
            throw std::runtime_error("the grey copy could not take the pixels");
        }
        gray->apply();
        return gray;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("拷贝纹理失败: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<engine::UIImage> UIGrayTextureManager::GetUIGrayTexture(const engine::UISprite& sprite) {
    const engine::UIAtlas* atlas = sprite.atlas();
    if (!atlas || !atlas->image()) {
        return nullptr;
    }
    const std::string& key = keyOf(sprite);
    if (auto found = dicKey2Texture.find(key); found != dicKey2Texture.end()) {
        ++found->second.References;
        return found->second.TextureRes;
    }
    if (!sprite.spriteData()) {
        return nullptr;
    }
    std::string stored = key;
    auto gray = makeGray(sprite);
    // A failed copy isn't cached, so the next request tries again.
    if (gray) {
        dicKey2Texture[stored] = TextureInfo{gray, 1};
    }
    return gray;
}

void UIGrayTextureManager::ReleaseTexture(const engine::UISprite& sprite) {
    auto found = dicKey2Texture.find(keyOf(sprite));
    if (found == dicKey2Texture.end()) {
        return;
    }
    if (--found->second.References <= 0) {
        // Drops the cache's share; the image itself lives on while a caller still holds its
        // shared_ptr.
        dicKey2Texture.erase(found);
    }
}

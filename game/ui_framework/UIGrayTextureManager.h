#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class UIImage;
class UISprite;
} // namespace engine

// Grey copies of atlas pictures, shared by reference count: many locked items showing the
// same picture use one texture, which goes when the last of them lets it go.
class UIGrayTextureManager {
public:
    struct TextureInfo {
        std::shared_ptr<engine::UIImage> TextureRes;
        int References = 0;
    };

    static UIGrayTextureManager& instance();

    // The grey copy of the sprite's picture (one more reference), or null when the sprite's
    // atlas has no pixels or no such sprite, or its pixels cannot be read.
    std::shared_ptr<engine::UIImage> GetUIGrayTexture(const engine::UISprite& sprite);
    // One reference less; the copy is dropped at none. Unknown pictures are ignored.
    void ReleaseTexture(const engine::UISprite& sprite);

    const std::map<std::string, TextureInfo, std::less<>>& entries() const { return dicKey2Texture; }
    // Drops every copy (tests start from an empty cache).
    void reset() { dicKey2Texture.clear(); }

private:
    const std::string& keyOf(const engine::UISprite& sprite);
    static std::shared_ptr<engine::UIImage> makeGray(const engine::UISprite& sprite);

    std::map<std::string, TextureInfo, std::less<>> dicKey2Texture;
    std::string cacheKeyBuilder;
};

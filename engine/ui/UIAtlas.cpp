/*
 * Loads atlases from JSON descriptions and keeps them in one shared cache. On a miss, find() goes
 * through fromJson(), which catches JSON errors, to build(), which decodes the PNG or makes a
 * blank image, paints the sprites' shapes into it and records their rectangles. Sprite rectangles
 * count y down from the top while image rows run upwards, so loadPng() and uv() both flip.
 */
#include "engine/ui/UIAtlas.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIAtlasPainter.h"

#include <stb_image.h>

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<UIAtlas>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<UIAtlas>, std::less<>> atlases;
    return atlases;
}

// A missing or non-numeric element reads as 0, so a rect that is too short ends up without a size
// and build() skips the sprite.
int readInt(const nlohmann::ordered_json& a, std::size_t i) {
    return a.is_array() && i < a.size() && a[i].is_number() ? a[i].get<int>() : 0;
}

std::shared_ptr<UIImage> loadPng(const std::string& atlas, const std::string& resource) {
    auto bytes = Resources::loadBytes(resource);
    // stb_image takes the length as an int, hence the upper limit.
    if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::error(Log::format("UIAtlas ", atlas, ": image not found: ", resource));
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the PNG holds, so the loop can step 4
    // bytes a pixel.
    unsigned char* data =
        stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &n, 4);
    if (!data) {
        Log::error(Log::format("UIAtlas ", atlas, ": cannot decode ", resource));
        return nullptr;
    }
    auto image = std::make_shared<UIImage>(atlas, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p =
                data +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            image->setPixel(x, h - 1 - y, Color32(p[0], p[1], p[2], p[3]));
        }
    }
    stbi_image_free(data);
    return image;
}
} // namespace

const UISpriteData* UIAtlas::sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void UIAtlas::addSprite(UISpriteData sprite) {
    // Copied first because the move takes the name with it. A sprite already stored under the name
    // is replaced.
    std::string key = sprite.name;
    sprites_[key] = std::move(sprite);
}

glm::vec4 UIAtlas::uv(const UISpriteData& s) const {
    if (!image_ || image_->width() <= 0 || image_->height() <= 0) {
        return {0, 0, 1, 1};
    }
    // In an image 256 high, a sprite at y 0 and 64 high spans v from (256 - 0 - 64) / 256 = 0.75
    // up to 1.
    float W = static_cast<float>(image_->width()), H = static_cast<float>(image_->height());
    return {static_cast<float>(s.x) / W, static_cast<float>(image_->height() - s.y - s.height) / H,
            static_cast<float>(s.x + s.width) / W, static_cast<float>(image_->height() - s.y) / H};
}

std::shared_ptr<UIAtlas> UIAtlas::find(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    auto& atlases = cache();
    if (auto it = atlases.find(name); it != atlases.end()) {
        return it->second;
    }
    std::shared_ptr<UIAtlas> atlas;
    if (auto doc = Resources::loadJson(std::string("UI/Atlases/") + std::string(name))) {
        atlas = fromJson(std::string(name), *doc);
    } else {
        Log::error(Log::format("UIAtlas: no atlas \"", name, "\" under UI/Atlases"));
    }
    // A failed load is cached as null too, so it is reported once and not tried again until
    // clearCache().
    atlases.emplace(std::string(name), atlas);
    return atlas;
}

std::shared_ptr<UIAtlas> UIAtlas::fromJson(std::string name, const nlohmann::ordered_json& d) {
    if (!d.is_object()) {
        Log::error(Log::format("UIAtlas ", name, ": the description is not a JSON object"));
        return nullptr;
    }
    try {
        return build(name, d);
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong kind (a string for a number...) in hand-written content.
        Log::error(Log::format("UIAtlas ", name, ": ", e.what()));
        return nullptr;
    }
}

std::shared_ptr<UIAtlas> UIAtlas::build(const std::string& name, const nlohmann::ordered_json& d) {
    auto atlas = std::make_shared<UIAtlas>(name);
    if (d.contains("image") && d["image"].is_string()) {
        atlas->image_ = loadPng(name, d["image"].get<std::string>());
    }
    // Reached both when no image is named and when the PNG fails to load, so the sprites still
    // have an image to be painted into.
    if (!atlas->image_) {
        atlas->image_ = std::make_shared<UIImage>(name, d.value("width", 256), d.value("height", 256));
    }
    if (auto it = d.find("sprites"); it != d.end() && it->is_array()) {
        for (auto& js : *it) {
            UISpriteData s;
            // Throws when the entry is not an object or the name is not a string; fromJson() then
            // drops the whole atlas, not just this sprite.
            s.name = js.value("name", std::string());
            const auto& rect = js.contains("rect") ? js["rect"] : nlohmann::ordered_json();
            s.x = readInt(rect, 0);
            s.y = readInt(rect, 1);
            s.width = readInt(rect, 2);
            s.height = readInt(rect, 3);
            const auto& border = js.contains("border") ? js["border"] : nlohmann::ordered_json();
            s.borderLeft = readInt(border, 0);
            s.borderBottom = readInt(border, 1);
            s.borderRight = readInt(border, 2);
            s.borderTop = readInt(border, 3);
            if (s.name.empty() || s.width <= 0 || s.height <= 0) {
                Log::warning(Log::format("UIAtlas ", name, ": sprite without a name or size skipped"));
                continue;
            }
            if (auto shapes = js.find("shapes"); shapes != js.end() && shapes->is_array()) {
                for (auto& shape : *shapes) {
                    UIAtlasPainter::paint(*atlas->image_, s, shape);
                }
            }
            atlas->addSprite(std::move(s));
        }
    }
    atlas->image_->apply();
    return atlas;
}

void UIAtlas::clearCache() {
    // Atlases still held elsewhere stay alive; the next find() of the same name loads a separate
    // one.
    cache().clear();
}

} // namespace engine

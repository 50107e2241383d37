#pragma once

#include "engine/ui/UIImage.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// A named rectangle of an atlas, measured in pixels from the atlas's top-left corner,
// with the borders that a sliced sprite keeps unstretched.
struct UISpriteData {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

// An image plus its named sprites, described by "UI/Atlases/<name>". The pixels come from
// a PNG next to it ("image") or are painted at load time from each sprite's shapes.
class UIAtlas {
public:
    explicit UIAtlas(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image) { image_ = std::move(image); }
    const UISpriteData* sprite(std::string_view name) const;
    const std::map<std::string, UISpriteData, std::less<>>& sprites() const { return sprites_; }
    void addSprite(UISpriteData sprite);
    // The sprite's texture rectangle (u0, v0, u1, v1), v up.
    glm::vec4 uv(const UISpriteData& sprite) const;

    static std::shared_ptr<UIAtlas> find(std::string_view name);
    static std::shared_ptr<UIAtlas> fromJson(std::string name, const nlohmann::ordered_json& description);
    static void clearCache();

private:
    static std::shared_ptr<UIAtlas> build(const std::string& name, const nlohmann::ordered_json& description);

    std::string name_;
    std::shared_ptr<UIImage> image_;
    std::map<std::string, UISpriteData, std::less<>> sprites_;
};

} // namespace engine

#pragma once

#include "engine/render/TextureSampling.h"
#include "engine/ui/Color32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA pixels that the interface draws from (atlases, glyphs, grey copies). Rows run from
// the bottom up, as the GPU reads them. The renderer uploads again whenever `version` moves.
class UIImage {
public:
    UIImage() = default;
    UIImage(std::string name, int width, int height);

    // How the renderer samples the image; read when it uploads (after `apply`).
    FilterMode filter = FilterMode::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes outside 1..8192 are refused and leave the image as it was.
    bool resize(int width, int height);

    Color32 pixel(int x, int y) const;
    void setPixel(int x, int y, Color32 c);
    // Pixels of a block, row by row from its bottom; false when the block leaves the image.
    bool getPixels(int x, int y, int width, int height, std::vector<Color32>& out) const;
    bool setPixels(int x, int y, int width, int height, const std::vector<Color32>& pixels);
    // Marks the pixels as changed so they are uploaded before the next draw.
    void apply() { ++version_; }

    const std::vector<Color32>& pixels() const { return pixels_; }
    std::vector<Color32>& pixels() { return pixels_; }
    std::uint64_t version() const { return version_; }
    // Identifies the image in batches; stable for the image's lifetime.
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t id_ = nextId();
    static std::uint64_t nextId();
};

} // namespace engine

#pragma once

#include "engine/core/Color.h"
#include "engine/render/GpuResource.h"
#include "engine/render/TextureSampling.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA32, RGB24, Alpha8 };

// A 2D image kept in memory (rows bottom to top, as the GPU and screen coordinates
// count them) and uploaded when `apply` is called. Pixels can be read and written
// at any time; the GPU copy follows on the next apply.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const;
    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;

    // Out-of-range reads give clear black; out-of-range writes are ignored.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);
    // Reads with wrap/clamp and bilinear filtering, u and v in 0..1.
    Color sample(float u, float v) const;
    std::vector<Color> getPixels() const;
    // False (and nothing changes) when the count does not match width x height.
    bool setPixels(const std::vector<Color>& pixels);
    void fill(const Color& c);
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::vector<std::uint8_t>& data() { return data_; }
    // Changes the size, clearing the pixels; false for a size outside 1..16384.
    bool resize(int width, int height);

    // Marks the pixels for upload on next use.
    void apply() { ++version_; }
    unsigned version() const { return version_; }

    // Decodes PNG, JPEG, BMP or TGA bytes (via stb_image); null when they do not decode.
    static std::shared_ptr<Texture> decode(const std::uint8_t* bytes, std::size_t size);
    static std::shared_ptr<Texture> decode(const std::vector<std::uint8_t>& bytes) {
        return decode(bytes.data(), bytes.size());
    }
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& path);
    // A texture resource by name ("Textures/Coin"), cached; null when missing.
    static std::shared_ptr<Texture> find(std::string_view name);
    static std::shared_ptr<Texture> white();

    std::vector<std::uint8_t> encodePng() const;
    bool savePng(const std::filesystem::path& path) const;

    GpuResource* gpu() const { return gpu_.get(); }
    void setGpu(std::unique_ptr<GpuResource> gpu, unsigned version) const {
        gpu_ = std::move(gpu);
        gpuVersion_ = version;
    }
    void markUploaded(unsigned version) const { gpuVersion_ = version; }
    unsigned gpuVersion() const { return gpuVersion_; }

    static constexpr int kMaxSize = 16384;

private:
    std::size_t offset(int x, int y) const;

    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> data_;
    unsigned version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
    mutable unsigned gpuVersion_ = 0;
};

} // namespace engine

/*
 * Keeps images as packed bytes in memory, with colour access, filtered reads, and loading and
 * saving through stb. Pixel calls turn coordinates into a byte offset and convert between Color
 * and the texture's format. Writing pixels leaves the version alone, so callers follow up with
 * apply; resize does that itself. Files and named resources both go through decode, and named
 * textures share a cache behind a mutex.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {
namespace {

// Halves round away from zero: 0.5 gives 127.5 and is stored as 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool validSize(int w, int h) {
    return w >= 1 && h >= 1 && w <= Texture::kMaxSize && h <= Texture::kMaxSize;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

Texture::Texture(int width, int height, TextureFormat format) : format_(format) {
    // A bad size falls back to 1x1 instead of failing, so both sides are at least 1, which the
    // remainders in sample need.
    if (!validSize(width, height)) {
        Log::error(Log::format("Texture size ", width, "x", height, " is out of range; using 1x1"));
        width = height = 1;
    }
    width_ = width;
    height_ = height;
    data_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                     static_cast<std::size_t>(bytesPerPixel()),
                 0);
}

int Texture::bytesPerPixel() const {
    switch (format_) {
    case TextureFormat::RGBA32:
        return 4;
    case TextureFormat::RGB24:
        return 3;
    case TextureFormat::Alpha8:
        return 1;
    }
    return 4;
}

// Rows are packed without padding: in an RGB24 texture 4 wide, pixel (1, 2) starts at (2 * 4 + 1)
// * 3 = 27. Callers check the range first.
std::size_t Texture::offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(bytesPerPixel());
}

Color Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::clear();
    }
    const std::uint8_t* p = data_.data() + offset(x, y);
    switch (format_) {
    case TextureFormat::RGBA32:
        return Color::fromBytes(p[0], p[1], p[2], p[3]);
    case TextureFormat::RGB24:
        return Color::fromBytes(p[0], p[1], p[2]);
    case TextureFormat::Alpha8:
        return Color::fromBytes(255, 255, 255, p[0]);
    }
    return Color::clear();
}

void Texture::setPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* p = data_.data() + offset(x, y);
    switch (format_) {
    case TextureFormat::RGBA32:
        p[3] = toByte(c.a);
        [[fallthrough]];
    case TextureFormat::RGB24:
        p[0] = toByte(c.r);
        p[1] = toByte(c.g);
        p[2] = toByte(c.b);
        break;
    case TextureFormat::Alpha8:
        p[0] = toByte(c.a);
        break;
    }
}

Color Texture::sample(float u, float v) const {
    auto coord = [&](float t, int size) {
        // Pixel centres lie at half steps, and taking off 0.5 makes whole numbers fall on them: at
        // width 4, u = 0.5 gives 1.5, an even mix of pixels 1 and 2.
        float f = t * static_cast<float>(size) - 0.5f;
        if (wrap == TextureWrap::Repeat) {
            f = std::fmod(f, static_cast<float>(size));
            if (f < 0) {
                f += static_cast<float>(size);
            }
        }
        return std::isfinite(f) ? f : 0.0f;
    };
    auto fetch = [&](int x, int y) {
        // The remainder keeps the sign in C++, hence the second one: -1 at width 4 gives 3. Repeat
        // also blends across the seam: u = 0 becomes 3.5, which mixes pixel 3 with pixel 4, and
        // that wraps to 0.
        if (wrap == TextureWrap::Repeat) {
            x = ((x % width_) + width_) % width_;
            y = ((y % height_) + height_) % height_;
        }
        return getPixel(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
    };
    // Limits far-off coordinates before the cast to int, which is undefined for floats beyond its
    // range. One step outside the image is enough, as fetch brings it back in.
    float fx = std::clamp(coord(u, width_), -1.0f, static_cast<float>(width_));
    float fy = std::clamp(coord(v, height_), -1.0f, static_cast<float>(height_));
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    if (filter == FilterMode::Point) {
        return fetch(static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fy)));
    }
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    Color bottom = Color::lerp(fetch(x0, y0), fetch(x0 + 1, y0), tx);
    Color top = Color::lerp(fetch(x0, y0 + 1), fetch(x0 + 1, y0 + 1), tx);
    return Color::lerp(bottom, top, ty);
}

std::vector<Color> Texture::getPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.push_back(getPixel(x, y));
        }
    }
    return out;
}

bool Texture::setPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        return false;
    }
    std::size_t i = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            setPixel(x, y, pixels[i++]);
        }
    }
    return true;
}

void Texture::fill(const Color& c) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            setPixel(x, y, c);
        }
    }
}

bool Texture::resize(int width, int height) {
    if (!validSize(width, height)) {
        return false;
    }
    width_ = width;
    height_ = height;
    data_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                     static_cast<std::size_t>(bytesPerPixel()),
                 0);
    apply();
    return true;
}

std::shared_ptr<Texture> Texture::decode(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // Our rows run bottom to top.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for four channels whatever the file holds, so the buffer is w * h * 4 bytes
    // and matches the RGBA32 storage it is copied into.
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        return nullptr;
    }
    std::shared_ptr<Texture> tex;
    // An image over the size limit gives null; without this check the constructor would fall back
    // to 1x1 and the caller would get a blank pixel. The buffer is freed either way.
    if (validSize(w, h)) {
        tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA32);
        std::copy(pixels, pixels + tex->data_.size(), tex->data_.begin());
    }
    stbi_image_free(pixels);
    return tex;
}

// Uncached: each successful call decodes afresh and gives a separate texture. Its name is the file
// name without the extension, such as Coin for Coin.png.
std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto tex = decode(bytes);
    if (tex) {
        tex->name = path.stem().string();
    }
    return tex;
}

std::shared_ptr<Texture> Texture::find(std::string_view name) {
    static std::mutex lock;
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> cache;
    // Textures are held weakly: they go with their last user; the sweep forgets the names.
    static const bool sweepAdded = [] {
        Resources::addUnusedAssetSweep([] {
            std::lock_guard held(lock);
            std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
            return 0;
        });
        return true;
    }();
    (void)sweepAdded;
    // Held through the load, so two threads asking for the same name share one texture. Failures
    // are not cached, and a name that was missing is tried again on the next call.
    std::lock_guard guard(lock);
    if (auto it = cache.find(name); it != cache.end()) {
        if (auto tex = it->second.lock()) {
            return tex;
        }
    }
    auto bytes = Resources::loadBytes(name);
    if (!bytes) {
        return nullptr;
    }
    auto tex = decode(*bytes);
    if (!tex) {
        Log::error(Log::format("Texture \"", name, "\" does not decode"));
        return nullptr;
    }
    tex->name = std::string(name);
    cache[std::string(name)] = tex;
    return tex;
}

std::shared_ptr<Texture> Texture::white() {
    // One texture shared by every caller, so writing to it would change it for all of them. It
    // needs no apply, because versions start at 1 and the uploaded version at 0.
    static std::shared_ptr<Texture> tex = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->fill(Color::white());
        t->name = "white";
        return t;
    }();
    return tex;
}

std::vector<std::uint8_t> Texture::encodePng() const {
    std::vector<std::uint8_t> out;
    int stride = width_ * bytesPerPixel();
    // PNG rows run top to bottom, ours bottom to top.
    stbi_flip_vertically_on_write(1);
    // An Alpha8 texture goes out as a one-channel greyscale PNG, so decoding it again gives opaque
    // grey pixels instead of the alpha values.
    stbi_write_png_to_func(appendBytes, &out, width_, height_, bytesPerPixel(), data_.data(), stride);
    return out;
}

bool Texture::savePng(const std::filesystem::path& path) const {
    auto bytes = encodePng();
    if (bytes.empty()) {
        return false;
    }
    // A path that cannot be opened leaves the stream failed; the write then does nothing and the
    // result is false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace engine

#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Decodes images that come from outside the game (downloads and the downloaded-image
// cache) with libpng and libjpeg-turbo, which are made to meet hostile input, instead of
// the small decoder our own assets use. Only PNG and JPEG pass, and the size is checked
// from the header before a pixel is decoded, so that a few bytes cannot ask for
// gigabytes.
class OutsideImage {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kMaxPixelBytes = 32u * 1024u * 1024u;

    enum class Formats { PngOnly, PngOrJpeg };

    // Null (and `error` saying why, when given) for anything else or anything too large.
    static std::shared_ptr<Texture> decode(std::span<const std::uint8_t> bytes, Formats formats,
                                           std::string* error = nullptr);
};

} // namespace engine

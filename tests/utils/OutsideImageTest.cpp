/*
 * Checks the decoder for images from outside: a good PNG must come back unchanged, and a table of
 * unwanted, oversized or broken inputs must be refused with a fitting reason. Oversized inputs are
 * small real PNGs with a rewritten header. Their checksum is recomputed, so that the refusal comes
 * from the claimed size and not from a checksum mismatch.
 */
#include "engine/render/OutsideImage.h"

#include "engine/render/Texture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::OutsideImage;
using Bytes = std::vector<std::uint8_t>;

// Zero bytes survive only if the string was built with an explicit length, as the JPEG header case
// does with 22.
Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A PNG whose header claims a size; the pixel data is a few bytes whatever it claims.
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    auto image = std::make_shared<engine::Texture>(2, 2)->encodePng();
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // PNG stores numbers with the highest byte first, so i = 0 takes the top eight bits.
            image[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
        }
    };
    put(16, width); // IHDR width and height, right after the signature and chunk header
    put(20, height);
    // Must follow both size writes, since the sum covers them: 4 type bytes and 13 data bytes from
    // offset 12 end at 29, where the CRC is stored.
    put(29, crc32(image.data() + 12, 17)); // the chunk's CRC over its type and data
    return image;
}

TEST(OutsideImageTest, PngComesBackPixelForPixelAndBottomRowFirst) {
    engine::Texture source(3, 2);
    // Different colours in opposite corners of an uneven 3 x 2 image expose a flip, a mirror or
    // swapped sides.
    source.setPixel(0, 0, engine::Color(1, 0, 0));
    source.setPixel(2, 1, engine::Color(0, 0, 1));
    auto decoded = OutsideImage::decode(source.encodePng(), OutsideImage::Formats::PngOnly);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    EXPECT_EQ(decoded->data(), source.data());
}

TEST(OutsideImageTest, OnlyTheFormatsAskedForAndNoBombsPass) {
    struct Case {
        const char* name;
        Bytes bytes;
        OutsideImage::Formats formats;
        const char* why;
    };
    const Case cases[] = {
        {"16-bit PNM", bytesOf("P6\n2 2\n65535\n" + std::string(24, '\xff')),
         OutsideImage::Formats::PngOrJpeg, "neither PNG nor JPEG"},
        {"a 25-byte TGA",
         Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x3f, 0x10, 0x13, 32, 0, 0, 0, 0, 0, 0, 0, 0},
         OutsideImage::Formats::PngOrJpeg, "neither PNG nor JPEG"},
        {"a JPEG where the cache keeps PNG", bytesOf("\xff\xd8\xff\xe0"), OutsideImage::Formats::PngOnly,
         "not a PNG"},
        {"a PNG claiming 60000 x 60000", pngClaiming(60000, 60000), OutsideImage::Formats::PngOnly,
         "too large"},
        {"a PNG claiming 4096 x 4096", pngClaiming(4096, 4096), OutsideImage::Formats::PngOnly, "too large"},
        {"a PNG cut short",
         [] {
             auto b = pngClaiming(2, 2);
             // The signature and header chunk take 8 + 25 = 33 bytes, so the cut falls just inside
             // the next chunk.
             b.resize(40);
             return b;
         }(),
         OutsideImage::Formats::PngOnly, ""},
        {"a JPEG header alone",
         bytesOf(
             std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xd9", 22)),
         OutsideImage::Formats::PngOrJpeg, "not a readable JPEG"},
        {"nothing", Bytes{}, OutsideImage::Formats::PngOrJpeg, "neither PNG nor JPEG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(OutsideImage::decode(c.bytes, c.formats, &error));
        // Needed beside the search below, because an empty expected reason is found in any string,
        // even an empty one.
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

} // namespace

/*
 * Turns the bytes of a WAVE file into 16-bit interleaved samples. decode() checks the file's
 * signature and walks its chunks in order: the format chunk is validated and remembered, the first
 * data chunk is converted and ends the walk, and other chunks are skipped. The format must
 * therefore come before the data. Failures pass through fail(), which stores a reason if the
 * caller wants one.
 */
#include "engine/audio/WavDecoder.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxFrequency = 384000;

std::uint16_t read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// WAVE numbers are little-endian, and assembling them from bytes works on any host. Each byte is
// widened first, because shifting a promoted int by 24 could reach the sign bit.
std::uint32_t read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool fail(std::string* error, const char* reason) {
    if (error) {
        *error = reason;
    }
    return false;
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

bool readFormat(std::span<const std::uint8_t> chunk, Format& f, std::string* error) {
    if (chunk.size() < 16) {
        return fail(error, "format chunk too short");
    }
    std::uint16_t format = read16(chunk.data());
    // The sub-format begins at byte 24, so reading its first two bytes takes a chunk of at least
    // 26.
    if (format == kFormatExtensible && chunk.size() >= 26) {
        // The real format code is the first two bytes of the sub-format GUID.
        format = read16(chunk.data() + 24);
    }
    if (format != kFormatPcm) {
        return fail(error, "not PCM (only uncompressed 8- and 16-bit sound is read)");
    }
    f.channels = read16(chunk.data() + 2);
    f.frequency = read32(chunk.data() + 4);
    f.blockAlign = read16(chunk.data() + 12);
    f.bits = read16(chunk.data() + 14);
    if (f.channels != 1 && f.channels != 2) {
        return fail(error, "only mono and stereo are supported");
    }
    if (f.bits != 8 && f.bits != 16) {
        return fail(error, "only 8- and 16-bit samples are supported");
    }
    if (f.frequency == 0 || f.frequency > kMaxFrequency) {
        return fail(error, "bad sample rate");
    }
    // 16-bit stereo must give 2 * 2 = 4. Together with the checks above this also guarantees that
    // convert() never divides by zero.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        return fail(error, "block size does not match the channels and sample size");
    }
    return true;
}

// An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames, or 4 samples, and
// 2 bytes are ignored.
void convert(std::span<const std::uint8_t> data, const Format& f, std::vector<std::int16_t>& out) {
    std::size_t frames = data.size() / f.blockAlign;
    std::size_t count = frames * f.channels;
    out.resize(count);
    if (f.bits == 8) {
        for (std::size_t i = 0; i < count; ++i) {
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            out[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = static_cast<std::int16_t>(read16(data.data() + 2 * i));
        }
    }
}

} // namespace

// The size stored in bytes 4 to 7 is not consulted; decode() relies on the real length of the
// input.
bool WavDecoder::looksLikeWav(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

std::optional<DecodedAudio> WavDecoder::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    if (!looksLikeWav(bytes)) {
        fail(error, "not a RIFF WAVE file");
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::size_t pos = 12;
    // Skipping the pad of an odd last chunk can leave pos one past the end, which this comparison
    // tolerates.
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 8) {
            fail(error, "truncated chunk header");
            return std::nullopt;
        }
        const std::uint8_t* header = bytes.data() + pos;
        std::uint32_t size = read32(header + 4);
        pos += 8;
        // Comparing with the bytes left, rather than adding size to pos, cannot overflow.
        if (size > bytes.size() - pos) {
            fail(error, "truncated: a chunk runs past the end of the file");
            return std::nullopt;
        }
        auto chunk = bytes.subspan(pos, size);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!readFormat(chunk, format, error)) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) {
                fail(error, "sound data before its format");
                return std::nullopt;
            }
            DecodedAudio out;
            out.channels = format.channels;
            out.frequency = static_cast<int>(format.frequency);
            convert(chunk, format, out.samples);
            return out;
        }
        // Chunks are padded to an even length.
        pos += size + (size & 1u);
    }
    fail(error, haveFormat ? "no sound data" : "no format chunk");
    return std::nullopt;
}

} // namespace engine

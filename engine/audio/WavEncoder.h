#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// Writes 16-bit PCM as a RIFF WAVE file, the form WavDecoder reads back.
class WavEncoder {
public:
    static std::vector<std::uint8_t> encode(std::span<const std::int16_t> samples, int channels,
                                            int frequency);
    // False when the file cannot be written whole.
    static bool write(const std::filesystem::path& file, std::span<const std::int16_t> samples, int channels,
                      int frequency);
};

} // namespace engine

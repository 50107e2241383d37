#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PCM samples decoded from a sound file, 16-bit interleaved.
struct DecodedAudio {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;
};

// Reads RIFF WAVE files holding 8- or 16-bit PCM, mono or stereo. Every length in
// the file is checked against the bytes actually there: a truncated or inconsistent
// file is refused with a reason, never read past its end.
class WavDecoder {
public:
    static bool looksLikeWav(std::span<const std::uint8_t> bytes);
    static std::optional<DecodedAudio> decode(std::span<const std::uint8_t> bytes,
                                              std::string* error = nullptr);
};

} // namespace engine

/*
 * Builds a WAVE file in memory, a 44-byte header followed by the samples, and can write it to
 * disk. Fields are appended in file order through the put helpers, which store numbers low byte
 * first whatever the host's byte order.
 */
#include "engine/audio/WavEncoder.h"

#include <fstream>
#include <string_view>

namespace engine {
namespace {

void put(std::vector<std::uint8_t>& out, std::string_view tag) {
    // Byte by byte: g++ 12 mistakes a range insert of a literal for an overflow at -O2.
    for (char c : tag) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

// Only the low 16 bits of the value are stored.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::vector<std::uint8_t> WavEncoder::encode(std::span<const std::int16_t> samples, int channels,
                                             int frequency) {
    // A channel count or rate below 1 is raised to 1, so the header never carries zero or a
    // wrapped negative.
    const auto ch = static_cast<std::uint32_t>(channels < 1 ? 1 : channels);
    const auto rate = static_cast<std::uint32_t>(frequency < 1 ? 1 : frequency);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the samples.
    put32(out, 36 + dataBytes);
    put(out, "WAVE");
    put(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, ch);
    put32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    put32(out, rate * ch * 2);
    put16(out, ch * 2);
    put16(out, 16);
    put(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : samples) {
        put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

bool WavEncoder::write(const std::filesystem::path& file, std::span<const std::int16_t> samples, int channels,
                       int frequency) {
    auto bytes = encode(samples, channels, frequency);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace engine

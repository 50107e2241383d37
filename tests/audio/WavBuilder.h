/*
 * Builds the bytes of a WAVE file in memory: bytes() writes the format chunk, an optional extra
 * chunk and the data into a body, then puts the RIFF header in front. The fields go in as they
 * are, unchecked, so a test describes an unsupported file by changing one of them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes small RIFF WAVE files for the decoder tests.
struct WavBuilder {
    int channels = 1;
    int bits = 16;
    int rate = 8000;
    int formatCode = 1;
    // Raw sample bytes as they stand in the file: low byte first for 16 bits, channels
    // interleaved.
    std::vector<std::uint8_t> data;
    // An extra chunk before the data (odd length, to check padding).
    bool extraChunk = false;

    // RIFF numbers are little-endian, so 0x1234 is written as 34 12.
    static void put16(std::vector<std::uint8_t>& out, unsigned v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xff));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    }
    static void put32(std::vector<std::uint8_t>& out, unsigned v) {
        put16(out, v & 0xffff);
        put16(out, (v >> 16) & 0xffff);
    }
    // Byte by byte: g++ 12 at -O2 takes a range insert into an empty vector for an overflow.
    static void tag(std::vector<std::uint8_t>& out, const char* t) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(t[i]));
        }
    }

    // The body comes first because the RIFF size counts everything after itself. With 100 data
    // bytes it is 4 + 24 + 8 + 100 = 136.
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> body;
        tag(body, "WAVE");
        tag(body, "fmt ");
        put32(body, 16);
        put16(body, static_cast<unsigned>(formatCode));
        put16(body, static_cast<unsigned>(channels));
        put32(body, static_cast<unsigned>(rate));
        // Bytes per second: 8000 * 1 * 16 / 8 = 16000 for the defaults.
        put32(body, static_cast<unsigned>(rate * channels * bits / 8));
        put16(body, static_cast<unsigned>(channels * bits / 8));
        put16(body, static_cast<unsigned>(bits));
        if (extraChunk) {
            tag(body, "LIST");
            // The size says 3 while four bytes follow: the pad byte is not counted, and a reader
            // must skip it to find the next chunk.
            put32(body, 3);
            body.insert(body.end(), {'a', 'b', 'c', 0});
        }
        tag(body, "data");
        put32(body, static_cast<unsigned>(data.size()));
        body.insert(body.end(), data.begin(), data.end());
        std::vector<std::uint8_t> out;
        tag(out, "RIFF");
        put32(out, static_cast<unsigned>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
    std::string text() const {
        auto b = bytes();
        return std::string(b.begin(), b.end());
    }
};

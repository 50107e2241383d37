/*
 * Appends values to a growing buffer in the layout ByteReader reads back.
 */
#include "game/core/ByteWriter.h"

void ByteWriter::writeInt32(std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
}

void ByteWriter::writeString(std::string_view text) {
    auto count = static_cast<std::uint32_t>(text.size());
    while (count >= 0x80) {
        // The cast keeps the low eight bits, and the set top bit says more follow: 300 is written
        // as AC 02.
        bytes_.push_back(static_cast<std::uint8_t>(count | 0x80));
        count >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(count));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::writeBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

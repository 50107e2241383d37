#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Little-endian byte output into memory: the primitives of the profile's payload.
class ByteWriter {
public:
    explicit ByteWriter(std::size_t capacity = 0) { bytes_.reserve(capacity); }

    void writeInt32(std::int32_t value);
    // Seven bits at a time, lowest group first, then the UTF-8 bytes.
    void writeString(std::string_view text);
    void writeBytes(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Reads what BinaryWriter writes. Every read checks what is left first:
// - not enough bytes left: EndOfStreamError (the data was cut short);
// - a malformed 7-bit count or a negative length: FormatError.
// A length read from the data is never trusted to size a buffer before it is checked
// against the bytes that remain, so a damaged file cannot ask for gigabytes.
class BinaryReader {
public:
    // Reads from bytes the caller keeps alive for the reader's lifetime.
    explicit BinaryReader(std::span<const std::uint8_t> data) : data_(data) {}
    // Reads from a buffer the reader owns.
    explicit BinaryReader(std::vector<std::uint8_t>&& owned);
    BinaryReader(const BinaryReader&) = delete;
    BinaryReader& operator=(const BinaryReader&) = delete;
    BinaryReader(BinaryReader&&) = default;
    BinaryReader& operator=(BinaryReader&&) = default;

    // The whole file; nothing when it cannot be read.
    static std::optional<BinaryReader> fromFile(const std::filesystem::path& file,
                                                std::string* error = nullptr);

    std::uint8_t readByte();
    std::int8_t readSByte();
    // Any non-zero byte reads as true.
    bool readBool();
    std::int16_t readInt16();
    std::uint16_t readUInt16();
    std::int32_t readInt32();
    std::uint32_t readUInt32();
    std::int64_t readInt64();
    std::uint64_t readUInt64();
    float readFloat();
    double readDouble();
    std::vector<std::uint8_t> readBytes(std::size_t count);
    // Fills `out` completely.
    void readExactly(std::span<std::uint8_t> out);
    // At most five bytes; a fifth byte above 0x0F does not fit 32 bits.
    std::int32_t read7BitEncodedInt();
    std::string readString();
    // A 32-bit count of items that take at least `minBytesEach` bytes each: negative is a
    // FormatError, more than the rest of the stream could hold an EndOfStreamError.
    std::int32_t readCount(std::size_t minBytesEach = 1);

    std::size_t position() const { return position_; }
    std::size_t size() const { return data_.size(); }
    std::size_t remaining() const { return data_.size() - position_; }
    bool atEnd() const { return position_ >= data_.size(); }
    void skip(std::size_t count);

private:
    std::span<const std::uint8_t> take(std::size_t count);
    template <class T> T readLittleEndian();

    std::vector<std::uint8_t> owned_;
    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
};

} // namespace engine

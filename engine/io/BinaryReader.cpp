/*
 * Decodes values from a byte span while advancing one shared position. Reads of every kind end in
 * `take`, which checks the bytes left before it moves, so a single failed `take` leaves the
 * position where it was. Reads made of two parts, such as `readString` and `readCount`, have
 * already consumed their prefix when a later check throws. Signed and floating-point values are
 * read as unsigned integers of the same width and then reinterpreted.
 */
#include "engine/io/BinaryReader.h"

#include "engine/core/Log.h"
#include "engine/io/EndOfStreamError.h"
#include "engine/io/FormatError.h"
#include "engine/io/PersistentData.h"

#include <bit>

namespace engine {

// Moving a vector keeps its heap buffer, so the span stays valid when the reader moves.
BinaryReader::BinaryReader(std::vector<std::uint8_t>&& owned) : owned_(std::move(owned)), data_(owned_) {}

std::optional<BinaryReader> BinaryReader::fromFile(const std::filesystem::path& file, std::string* error) {
    auto bytes = PersistentData::readAllBytes(file, error);
    if (!bytes) {
        return std::nullopt;
    }
    // Moving the bytes picks the owning constructor, so the reader does not point into the local
    // buffer that ends with this call.
    return std::optional<BinaryReader>(std::in_place, std::move(*bytes));
}

std::span<const std::uint8_t> BinaryReader::take(std::size_t count) {
    // Comparing with what remains, rather than adding `count` to the position, cannot wrap around
    // for a huge count.
    if (count > remaining()) {
        throw EndOfStreamError(Log::format("end of stream: ", count, " bytes wanted at offset ", position_,
                                           ", ", remaining(), " left"));
    }
    auto piece = data_.subspan(position_, count);
    position_ += count;
    return piece;
}

template <class T> T BinaryReader::readLittleEndian() {
    auto piece = take(sizeof(T));
    T value = 0;
    // Starts at the last byte, which is the most significant: 34 12 (hex) gives 0x12, then 0x1234.
    // Shifting makes the result independent of the machine's byte order.
    for (std::size_t i = sizeof(T); i-- > 0;) {
        value = static_cast<T>((value << 8) | piece[i]);
    }
    return value;
}

std::uint8_t BinaryReader::readByte() {
    return take(1)[0];
}
std::int8_t BinaryReader::readSByte() {
    return static_cast<std::int8_t>(readByte());
}
bool BinaryReader::readBool() {
    return readByte() != 0;
}
std::int16_t BinaryReader::readInt16() {
    return static_cast<std::int16_t>(readUInt16());
}
std::uint16_t BinaryReader::readUInt16() {
    return readLittleEndian<std::uint16_t>();
}
std::int32_t BinaryReader::readInt32() {
    return static_cast<std::int32_t>(readUInt32());
}
std::uint32_t BinaryReader::readUInt32() {
    return readLittleEndian<std::uint32_t>();
}
std::int64_t BinaryReader::readInt64() {
    return static_cast<std::int64_t>(readUInt64());
}
std::uint64_t BinaryReader::readUInt64() {
    return readLittleEndian<std::uint64_t>();
}
float BinaryReader::readFloat() {
    return std::bit_cast<float>(readUInt32());
}
double BinaryReader::readDouble() {
    return std::bit_cast<double>(readUInt64());
}

std::vector<std::uint8_t> BinaryReader::readBytes(std::size_t count) {
    auto piece = take(count);
    return {piece.begin(), piece.end()};
}

void BinaryReader::readExactly(std::span<std::uint8_t> out) {
    // `take` throws before the copy starts, so `out` is untouched when too few bytes are left.
    auto piece = take(out.size());
    std::copy(piece.begin(), piece.end(), out.begin());
}

void BinaryReader::skip(std::size_t count) {
    // Skipping past the end throws instead of stopping at the end.
    take(count);
}

std::int32_t BinaryReader::read7BitEncodedInt() {
    constexpr int kMaxBytes = 5;
    std::uint32_t value = 0;
    for (int i = 0; i < kMaxBytes; ++i) {
        std::uint8_t byte = readByte();
        // Four bytes supply 28 bits, so the fifth may add only four more. The limit also rejects a
        // fifth byte whose continuation bit is set.
        if (i == kMaxBytes - 1 && byte > 0x0F) {
            throw FormatError(Log::format("malformed 7-bit count ending at offset ", position_));
        }
        // The lowest seven bits come first: AC 02 (hex) gives 44, then 2 << 7 adds 256, making
        // 300.
        value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            return static_cast<std::int32_t>(value);
        }
    }
    // Unreachable: the fifth byte either ends the count or was rejected above.
    throw FormatError(Log::format("malformed 7-bit count ending at offset ", position_));
}

std::string BinaryReader::readString() {
    // Kept so that the error names where the length began, not where reading stopped.
    std::size_t start = position_;
    std::int32_t length = read7BitEncodedInt();
    if (length < 0) {
        throw FormatError(Log::format("negative text length ", length, " at offset ", start));
    }
    auto piece = take(static_cast<std::size_t>(length));
    return {reinterpret_cast<const char*>(piece.data()), piece.size()};
}

std::int32_t BinaryReader::readCount(std::size_t minBytesEach) {
    std::size_t start = position_;
    std::int32_t count = readInt32();
    if (count < 0) {
        throw FormatError(Log::format("negative count ", count, " at offset ", start));
    }
    // Dividing avoids an overflowing product: with 10 bytes left and 4 per item, 10 / 4 is 2, so a
    // count of 3 is rejected. A `minBytesEach` of 0 turns the check off and must not reach the
    // division.
    if (minBytesEach > 0 && static_cast<std::size_t>(count) > remaining() / minBytesEach) {
        throw EndOfStreamError(Log::format("end of stream: count ", count, " at offset ", start,
                                           " needs more than the ", remaining(), " bytes left"));
    }
    return count;
}

} // namespace engine

/*
 * Appends encoded values to one byte buffer, in call order and without tags or padding, so a
 * reader must ask for the same types in the same order. Signed and floating-point values pass
 * through the unsigned writer of their width, which keeps their bits unchanged. The finished
 * buffer can be saved as a whole.
 */
#include "engine/io/BinaryWriter.h"

#include "engine/io/PersistentData.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace engine {

template <class T> void BinaryWriter::writeLittleEndian(T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        // Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12 (hex).
        bytes_.push_back(static_cast<std::uint8_t>(value & 0xFFu));
        value = static_cast<T>(value >> 8);
    }
}

void BinaryWriter::writeByte(std::uint8_t value) {
    bytes_.push_back(value);
}
void BinaryWriter::writeSByte(std::int8_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
}
void BinaryWriter::writeBool(bool value) {
    bytes_.push_back(value ? 1 : 0);
}
void BinaryWriter::writeInt16(std::int16_t value) {
    writeUInt16(static_cast<std::uint16_t>(value));
}
void BinaryWriter::writeUInt16(std::uint16_t value) {
    writeLittleEndian(value);
}
void BinaryWriter::writeInt32(std::int32_t value) {
    writeUInt32(static_cast<std::uint32_t>(value));
}
void BinaryWriter::writeUInt32(std::uint32_t value) {
    writeLittleEndian(value);
}
void BinaryWriter::writeInt64(std::int64_t value) {
    writeUInt64(static_cast<std::uint64_t>(value));
}
void BinaryWriter::writeUInt64(std::uint64_t value) {
    writeLittleEndian(value);
}
void BinaryWriter::writeFloat(float value) {
    writeUInt32(std::bit_cast<std::uint32_t>(value));
}
void BinaryWriter::writeDouble(double value) {
    writeUInt64(std::bit_cast<std::uint64_t>(value));
}

void BinaryWriter::writeBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void BinaryWriter::write7BitEncodedInt(std::int32_t value) {
    // Unsigned, so shifting brings in zeros and the loop ends for negative values too: -1 becomes
    // FF FF FF FF 0F (hex).
    auto rest = static_cast<std::uint32_t>(value);
    while (rest >= 0x80u) {
        // The set high bit says another byte follows, and the cast drops everything above it: 300
        // gives AC, then 02 (hex).
        bytes_.push_back(static_cast<std::uint8_t>(rest | 0x80u));
        rest >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(rest));
}

void BinaryWriter::writeString(std::string_view utf8) {
    // Checked before anything is appended, so a refused text leaves the buffer as it was. A larger
    // size would turn negative in the cast below.
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("text too long for a binary stream");
    }
    write7BitEncodedInt(static_cast<std::int32_t>(utf8.size()));
    writeBytes(std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
}

bool BinaryWriter::saveToFile(const std::filesystem::path& file, std::string* error) const {
    return PersistentData::writeAllBytesAtomic(file, bytes_, error);
}

} // namespace engine

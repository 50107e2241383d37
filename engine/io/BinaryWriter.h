#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes the common little-endian binary layout into a growing byte buffer: fixed-width
// integers and floats, bools as one byte, and texts as a 7-bit variable-length byte
// count followed by their UTF-8 bytes. BinaryReader reads it back.
class BinaryWriter {
public:
    BinaryWriter() = default;

    void writeByte(std::uint8_t value);
    void writeSByte(std::int8_t value);
    void writeBool(bool value);
    void writeInt16(std::int16_t value);
    void writeUInt16(std::uint16_t value);
    void writeInt32(std::int32_t value);
    void writeUInt32(std::uint32_t value);
    void writeInt64(std::int64_t value);
    void writeUInt64(std::uint64_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    // Raw bytes, no count.
    void writeBytes(std::span<const std::uint8_t> bytes);
    // Seven bits at a time, lowest first; negative values take five bytes.
    void write7BitEncodedInt(std::int32_t value);
    // The text's byte count (7-bit encoded), then its bytes. Throws std::length_error
    // for a text too long for the count.
    void writeString(std::string_view utf8);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }
    void clear() { bytes_.clear(); }

    // Writes the buffer to a file atomically (see PersistentData::writeAllBytesAtomic).
    bool saveToFile(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    template <class T> void writeLittleEndian(T value);

    std::vector<std::uint8_t> bytes_;
};

} // namespace engine

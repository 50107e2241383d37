#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// Little-endian byte input from memory. Every length is checked against what is left,
// so damaged data fails with EndOfStream instead of asking for memory it never had.
class ByteReader {
public:
    class EndOfStream : public std::runtime_error {
    public:
        EndOfStream() : std::runtime_error("Unable to read beyond the end of the stream.") {}
    };
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::int32_t readInt32();
    std::string readString();
    std::vector<std::uint8_t> readBytes(std::size_t count);
    // Up to count bytes: fewer when the data ends first.
    std::vector<std::uint8_t> readAtMost(std::size_t count);

    std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

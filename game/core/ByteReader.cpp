/*
 * Reads values from a byte span through one cursor, checking the remaining length before touching
 * the data. The span is not owned, so its bytes must outlive the reader. Strings are copied out.
 */
#include "game/core/ByteReader.h"

std::int32_t ByteReader::readInt32() {
    if (remaining() < 4) {
        throw EndOfStream();
    }
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        // Widened to unsigned before the shift, so a high top byte cannot overflow a signed int.
        // 01 02 00 00 gives 513.
        u |= static_cast<std::uint32_t>(bytes_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
    }
    pos_ += 4;
    return static_cast<std::int32_t>(u);
}

std::string ByteReader::readString() {
    std::uint32_t count = 0;
    for (int shift = 0;; shift += 7) {
        // Shifts 0 to 28 allow five length bytes, enough for 32 bits.
        if (shift > 28) {
            throw FormatError("Too many bytes in what should have been a 7-bit encoded length.");
        }
        if (remaining() < 1) {
            throw EndOfStream();
        }
        std::uint8_t b = bytes_[pos_++];
        // AC 02 gives 44 + (2 << 7) = 300.
        count |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) {
            break;
        }
    }
    if (count > 0x7FFFFFFFu) {
        throw FormatError("Negative string length.");
    }
    if (count > remaining()) {
        throw EndOfStream();
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), count);
    pos_ += count;
    return text;
}

std::vector<std::uint8_t> ByteReader::readBytes(std::size_t count) {
    if (count > remaining()) {
        throw EndOfStream();
    }
    return readAtMost(count);
}

std::vector<std::uint8_t> ByteReader::readAtMost(std::size_t count) {
    // Clamping first keeps both iterators and the cursor within the span.
    std::size_t n = count < remaining() ? count : remaining();
    std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return out;
}

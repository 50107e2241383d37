#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Digests and Base64 over OpenSSL's libcrypto. Texts are taken as their bytes (UTF-8).
class Crypto {
public:
    using Bytes = std::vector<std::uint8_t>;

    static Bytes sha1(std::span<const std::uint8_t> data);
    static Bytes sha1(std::string_view text);
    static Bytes md5(std::span<const std::uint8_t> data);
    static Bytes md5(std::string_view text);
    static Bytes hmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
    static Bytes hmacSha256(std::string_view key, std::string_view text);

    static std::string sha1Hex(std::string_view text) { return toHex(sha1(text)); }
    static std::string md5Hex(std::string_view text) { return toHex(md5(text)); }
    static std::string hmacSha256Hex(std::string_view key, std::string_view text) {
        return toHex(hmacSha256(key, text));
    }

    // Lower-case hexadecimal, two digits per byte.
    static std::string toHex(std::span<const std::uint8_t> bytes);

    // Standard alphabet with "=" padding, no line breaks.
    static std::string base64Encode(std::span<const std::uint8_t> data);
    static std::string base64Encode(std::string_view text);
    // Strict: nothing for a length that is not a multiple of four, a character outside the
    // alphabet (white space included), padding anywhere but at the end, or padding bits
    // that are not zero. Anything else would let two texts decode to the same bytes.
    static std::optional<Bytes> base64Decode(std::string_view text);

    static std::span<const std::uint8_t> bytesOf(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
};

} // namespace engine

/*
 * Hashes bytes and turns bytes into hexadecimal or Base64 text, and Base64 text back into bytes.
 * The text overloads view their characters through bytesOf and hand over to the byte versions.
 * SHA-1 and MD5 share the digest helper, while HMAC goes through OpenSSL's EVP_MAC interface.
 * OpenSSL failures are thrown, whereas malformed Base64 is ordinary input and gives an empty
 * optional. No state is kept between calls.
 */
#include "engine/io/Crypto.h"

#include <array>
#include <memory>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <stdexcept>

namespace engine {
namespace {

struct MdContextFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

struct MacFree {
    void operator()(EVP_MAC* m) const { EVP_MAC_free(m); }
};

struct MacContextFree {
    void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
};

// Digest failures mean OpenSSL itself is broken (out of memory, no default provider);
// there is no sensible digest to return, so they are thrown.
Crypto::Bytes digest(const EVP_MD* type, std::span<const std::uint8_t> data) {
    // The context is checked in the condition below, where || stops at the first failure, so no
    // step gets a null context and they run in the order init, update, final.
    std::unique_ptr<EVP_MD_CTX, MdContextFree> context(EVP_MD_CTX_new());
    Crypto::Bytes out(static_cast<std::size_t>(EVP_MD_get_size(type)));
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), type, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), out.data(), &length) != 1) {
        throw std::runtime_error("OpenSSL digest failed");
    }
    out.resize(length);
    return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time: 'A' gives 0, 'a' 26, '0' 52 and '/' 63. Every other byte
// keeps -1, '=' included, which is how base64Decode refuses padding in the middle of a text.
constexpr std::array<std::int8_t, 256> decodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr auto kDecode = decodeTable();

} // namespace

Crypto::Bytes Crypto::sha1(std::span<const std::uint8_t> data) {
    return digest(EVP_sha1(), data);
}
Crypto::Bytes Crypto::sha1(std::string_view text) {
    return sha1(bytesOf(text));
}
Crypto::Bytes Crypto::md5(std::span<const std::uint8_t> data) {
    return digest(EVP_md5(), data);
}
Crypto::Bytes Crypto::md5(std::string_view text) {
    return md5(bytesOf(text));
}

Crypto::Bytes Crypto::hmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    std::unique_ptr<EVP_MAC, MacFree> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    std::unique_ptr<EVP_MAC_CTX, MacContextFree> context(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr);
    // OSSL_PARAM takes a non-const char pointer, hence the local array; the length 0 makes OpenSSL
    // measure the text. The array must live until EVP_MAC_init has read it.
    char digestName[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                           OSSL_PARAM_construct_end()};
    // An empty key is valid HMAC; a null key pointer would mean "keep the old key" instead.
    static const std::uint8_t kNoKey = 0;
    Bytes out(EVP_MAX_MD_SIZE);
    std::size_t length = 0;
    if (!context ||
        EVP_MAC_init(context.get(), key.empty() ? &kNoKey : key.data(), key.size(), params) != 1 ||
        EVP_MAC_update(context.get(), data.data(), data.size()) != 1 ||
        EVP_MAC_final(context.get(), out.data(), &length, out.size()) != 1) {
        throw std::runtime_error("OpenSSL HMAC failed");
    }
    out.resize(length);
    return out;
}

Crypto::Bytes Crypto::hmacSha256(std::string_view key, std::string_view text) {
    return hmacSha256(bytesOf(key), bytesOf(text));
}

std::string Crypto::toHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

std::string Crypto::base64Encode(std::span<const std::uint8_t> data) {
    std::string out;
    // Rounds up to whole groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Three bytes make 24 bits, read as four 6-bit indices: "Man" is 0x4D616E, giving 19, 22,
        // 5, 46 and so "TWFu".
        std::uint32_t n = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    std::size_t rest = data.size() - i;
    if (rest > 0) {
        // One or two bytes remain, and the missing low bits stay zero. "A" becomes "QQ==" and "Ma"
        // becomes "TWE=", so the output length is a multiple of four.
        std::uint32_t n = std::uint32_t{data[i]} << 16;
        if (rest == 2) {
            n |= std::uint32_t{data[i + 1]} << 8;
        }
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Crypto::base64Encode(std::string_view text) {
    return base64Encode(bytesOf(text));
}

std::optional<Crypto::Bytes> Crypto::base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    const std::size_t dataChars = text.size() - padding;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        // The cast keeps bytes above 127 from becoming negative indices where char is signed.
        std::int8_t value = kDecode[static_cast<unsigned char>(text[i])];
        if (value < 0) {
            return std::nullopt;
        }
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((accumulator >> bits) & 0xFF));
            // Keeps only the bits not yet written, so the accumulator never holds more than 12.
            // For "QQ==", 16 and 16 make 1040; 1040 >> 4 is 65, 'A', and the four bits left are 0.
            accumulator &= (1u << bits) - 1;
        }
    }
    // Left-over bits must be zero padding, or "QQ==" and "QR==" would both mean "A".
    if (accumulator != 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace engine

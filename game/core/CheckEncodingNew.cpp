/*
 * Computes SHA-1 digests through ProfileStorage::sha1; the text form hashes the string's bytes as
 * they are, without a terminator.
 */
#include "game/core/CheckEncodingNew.h"

#include "game/core/ProfileStorage.h"

std::vector<std::uint8_t> CheckEncodingNew::ComputeSHA1(std::span<const std::uint8_t> bytes) {
    return ProfileStorage::sha1(bytes, {});
}

std::vector<std::uint8_t> CheckEncodingNew::ComputeSHA1(std::string_view text) {
    return ComputeSHA1(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

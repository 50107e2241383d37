/*
 * Compares the hashing, HMAC and Base64 helpers with known answers, so a result that is merely
 * self-consistent does not pass. Base64 is also run in both directions, and its decoder must turn
 * down input that is not in the one canonical form.
 */
#include "engine/io/Crypto.h"

#include <gtest/gtest.h>

using engine::Crypto;

TEST(CryptoTest, DigestsMatchPublishedVectors) {
    EXPECT_EQ(Crypto::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Crypto::sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // sha1() gives the 20 raw bytes, while the Hex variant spells the same digest in 40
    // characters.
    EXPECT_EQ(Crypto::sha1("abc").size(), 20u);
    EXPECT_EQ(Crypto::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(CryptoTest, HmacSha256MatchesRfc4231) {
    struct Case {
        std::string key;
        std::string data;
        const char* hex;
    };
    // SHA-256 works on 64-byte blocks, so keys of 20 and 4 bytes take the short path and the
    // 131-byte key the long one.
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // A key longer than the block is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::hmacSha256Hex(c.key, c.data), c.hex);
    }
}

TEST(CryptoTest, Base64MatchesRfc4648AndRoundTrips) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::base64Encode(std::string_view(plain)), encoded);
        auto decoded = Crypto::base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    // Covers each byte value, including zero and those above 127. As 256 = 85 * 3 + 1, the text
    // also ends in padding.
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) {
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(Crypto::base64Decode(Crypto::base64Encode(all)), all);
}

TEST(CryptoTest, Base64DecodeIsStrict) {
    // Covers missing or misplaced padding, data after padding, whitespace and the URL-safe
    // alphabet. In "Zh==" the h stands for 33, binary 100001; only its top two bits carry data,
    // and the rest must be zero, as in "Zg==".
    for (const char* bad : {"Zg", "Zg=", "Z===", "====", "=Zg=", "Zg==Zg==", "Zm9v\n", "Zm 9v",
                            "Zm9v!A==", "Zm-_", "Zh==", "Zm9=" /* padding bits not zero */}) {
        EXPECT_FALSE(Crypto::base64Decode(bad)) << bad;
    }
}

/*
 * Feeds files made by WavBuilder to the decoder, directly and through AudioClip::decode, and
 * compares the samples or the reason for refusal. Good files must come out as 16-bit samples
 * whatever their width; damaged ones must give no result and a fitting message.
 */
#include "engine/audio/WavDecoder.h"

#include "audio/WavBuilder.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

using engine::WavDecoder;

namespace {

// The extra chunk has an odd length, so the data is found only if its pad byte is skipped.
TEST(WavDecoderTest, Reads16BitMonoAcrossOtherChunks) {
    WavBuilder wav;
    wav.extraChunk = true;
    wav.data = {0x00, 0x80, 0xff, 0x7f, 0x01, 0x00}; // -32768, 32767, 1
    std::string error;
    auto decoded = WavDecoder::decode(wav.bytes(), &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->channels, 1);
    EXPECT_EQ(decoded->frequency, 8000);
    EXPECT_EQ(decoded->samples, (std::vector<std::int16_t>{-32768, 32767, 1}));
}

// 8-bit samples are unsigned with silence at 128, so each becomes (v - 128) * 256: 0 gives -32768
// and 255 gives 32512. samples() counts per channel, so four bytes in stereo are 2.
TEST(WavDecoderTest, Reads8BitStereoAsCentredSixteenBit) {
    WavBuilder wav;
    wav.channels = 2;
    wav.bits = 8;
    wav.rate = 11025;
    wav.data = {128, 0, 255, 128};
    auto clip = engine::AudioClip::decode("blip", wav.bytes());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->data(), (std::vector<std::int16_t>{0, -32768, 127 * 256, 0}));
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 11025);
}

TEST(WavDecoderTest, RefusesDamagedOrUnsupportedFiles) {
    WavBuilder good;
    good.data.assign(100, 0);
    const auto goodBytes = good.bytes();

    // The reason is a piece of the expected message, so that a file refused for the wrong cause
    // fails the test.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    WavBuilder stereo24 = good;
    stereo24.bits = 24;
    WavBuilder compressed = good;
    compressed.formatCode = 3;
    WavBuilder surround = good;
    surround.channels = 6;
    WavBuilder silentRate = good;
    silentRate.rate = 0;
    auto badAlign = goodBytes;
    // Offset 32 is 12 bytes of RIFF header, 8 of chunk header and 12 into the format; 16-bit mono
    // needs a 2 there.
    badAlign[32] = 7; // block align
    auto noData = std::vector<std::uint8_t>(goodBytes.begin(), goodBytes.begin() + 36);
    // The cut leaves 36 bytes, just up to the end of the format chunk. The RIFF size is set to 36
    // - 8 = 28 to agree, so the lack of data is the only thing wrong.
    noData[4] = 28;
    const Case cases[] = {
        {"truncated in the data", {goodBytes.begin(), goodBytes.end() - 10}, "truncated"},
        {"truncated in the format", {goodBytes.begin(), goodBytes.begin() + 30}, "truncated"},
        {"truncated chunk header", {goodBytes.begin(), goodBytes.begin() + 16}, "truncated"},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF"},
        {"24-bit", stereo24.bytes(), "8- and 16-bit"},
        {"float samples", compressed.bytes(), "not PCM"},
        {"six channels", surround.bytes(), "mono and stereo"},
        {"zero sample rate", silentRate.bytes(), "sample rate"},
        {"block size", badAlign, "block size"},
        {"no data chunk", noData, "no sound data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WavDecoder::decode(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(engine::AudioClip::decode("x", c.bytes));
    }
}

// The first input has the Ogg signature but no stream behind it, so the message must speak of Ogg
// Vorbis. The second is too short for either signature.
TEST(WavDecoderTest, GarbageIsNeitherWavNorOgg) {
    std::vector<std::uint8_t> junk{'O', 'g', 'g', 'S', 1, 2, 3};
    std::string error;
    EXPECT_FALSE(engine::AudioClip::decode("junk", junk, &error));
    EXPECT_NE(error.find("Ogg Vorbis"), std::string::npos);
    EXPECT_FALSE(engine::AudioClip::decode("junk", std::vector<std::uint8_t>{1, 2}, &error));
}

} // namespace

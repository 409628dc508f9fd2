/*
 * Checks bass::Decoder, which turns WAV, Ogg Vorbis, FLAC and MP3 bytes into interleaved stereo
 * float frames at a requested mixer rate. It can decode in one go through DecodeAll or piece by
 * piece through Open, Read and Rewind. Sound bytes come from test::SoundFile, or from EmptyWav
 * where a header alone is needed. The tests fix the channel rules: mono is doubled, and of more
 * than two channels only the first two are kept. They also fix the length after resampling, the
 * accepted source-rate range and the frame limit, and require that bad input gives an empty
 * optional or a null decoder.
 */
#include "compat/bass/Decoder.h"

#include "tests/support/SoundFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using bass::Decoder;
using test::SoundFormat;

// Root mean square of one side of interleaved stereo frames.
double Rms(const std::vector<float>& frames, size_t side)
{
    // Walks every second float starting at side, so 0 reads the left side and 1 the right. The
    // mean divides by the frame count, so an empty vector gives 0/0 and a NaN result. A steady
    // sine of amplitude 0.5 has an RMS of 0.5/√2, about 0.354, the value the tests compare
    // against.
    double sum = 0;
    for (size_t i = side; i < frames.size(); i += 2)
        sum += static_cast<double>(frames[i]) * frames[i];
    return std::sqrt(sum / static_cast<double>(frames.size() / 2));
}

// Decodes at 44100 Hz by default, with a cap of 1 << 24 frames that only the limit test lowers.
std::optional<Decoder::Decoded> DecodeAll(const std::string& bytes, uint32_t rate = 44100,
                                          size_t maxFrames = 1u << 24)
{
    return Decoder::DecodeAll(bytes.data(), bytes.size(), rate, maxFrames);
}

// A mono 16-bit WAV without frames that declares the rate: 44 bytes.
std::string EmptyWav(uint32_t rate)
{
    // The first 24 bytes are a fixed header prefix. The loop then appends the rate and twice the
    // rate as four bytes each, lowest byte first, and 12 fixed bytes end the header with no sample
    // data after it: 24 + 8 + 12 = 44 bytes, as asserted further down.
    std::string bytes("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24);
    for (const uint32_t field : {rate, 2 * rate})
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(field >> shift & 0xFF);
    return bytes + std::string("\x02\0\x10\0data\0\0\0\0", 12);
}
} // namespace

TEST(Decoder, WavAtTheMixerRateKeepsEveryFrame)
{
    // 300 stereo frames of a sawtooth stepping by 1/128 from -100/128 to 99/128. At an unchanged
    // rate every decoded float must come back within 1e-4, which allows for the 16-bit round trip.
    std::vector<float> frames(2 * 300);
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = static_cast<float>(static_cast<int>(i % 200) - 100) / 128.0f;
    const auto decoded = DecodeAll(test::SoundFile(SoundFormat::Wav16, 44100, 2, frames));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sourceFrequency, 44100u);
    EXPECT_EQ(decoded->sourceChannels, 2u);
    ASSERT_EQ(decoded->frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        ASSERT_NEAR(decoded->frames[i], frames[i], 1e-4) << i;
}

TEST(Decoder, MonoWavAtAnotherRateBecomesStereoAtTheMixerRate)
{
    // One second of mono at 22050 Hz, so doubling to the 44100 Hz mixer rate gives 44100 frames,
    // stored as 2 * 44100 floats.
    const std::string bytes =
        test::SoundFile(SoundFormat::Wav16, 22050, 1, test::Sine(22050, 1, 22050, 441.0, 0.5));
    const auto decoded = DecodeAll(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sourceFrequency, 22050u);
    EXPECT_EQ(decoded->sourceChannels, 1u);
    EXPECT_EQ(decoded->frames.size(), 2u * 44100u);
    EXPECT_NEAR(Rms(decoded->frames, 0), 0.5 / std::sqrt(2.0), 0.02);
    // Mono is written to both sides, so left and right must be exactly equal, not merely close.
    for (size_t i = 0; i < decoded->frames.size(); i += 2)
        ASSERT_EQ(decoded->frames[i], decoded->frames[i + 1]) << i;
}

TEST(Decoder, OggVorbisDecodes)
{
    std::vector<float> frames = test::Sine(44100, 2, 22050, 440.0, 0.5);
    for (size_t i = 1; i < frames.size(); i += 2)
        frames[i] *= 0.5f; // right side quieter, to see the sides apart
    const auto decoded = DecodeAll(test::SoundFile(SoundFormat::OggVorbis, 44100, 2, frames));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sourceFrequency, 44100u);
    EXPECT_EQ(decoded->sourceChannels, 2u);
    EXPECT_EQ(decoded->frames.size(), 2u * 22050u);
    // Halving the right side halves its RMS, 0.25/√2 against 0.5/√2 on the left, so swapped sides
    // would fail here.
    EXPECT_NEAR(Rms(decoded->frames, 0), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_NEAR(Rms(decoded->frames, 1), 0.25 / std::sqrt(2.0), 0.03);
}

// One row of the parameterised test: the format to encode, the suffix for the test name, and by
// how many frames the decoded length may differ from 22050.
struct FormatCase
{
    SoundFormat format;
    const char* name;
    double frameSlack; // lossy encoders may pad the end
};

class DecoderFormats : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(DecoderFormats, HalfASecondOfToneDecodes)
{
    const std::string bytes =
        test::SoundFile(GetParam().format, 44100, 2, test::Sine(44100, 2, 22050, 440.0, 0.5));
    const auto decoded = DecodeAll(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sourceFrequency, 44100u);
    EXPECT_EQ(decoded->sourceChannels, 2u);
    // Counts stereo frames as floats / 2. Only MP3 gets slack, 2400 frames; every other format
    // must decode exactly 22050.
    EXPECT_NEAR(static_cast<double>(decoded->frames.size() / 2), 22050.0, GetParam().frameSlack);
    EXPECT_NEAR(Rms(decoded->frames, 0), 0.5 / std::sqrt(2.0), 0.03);
}

INSTANTIATE_TEST_SUITE_P(Formats, DecoderFormats,
                         ::testing::Values(FormatCase{SoundFormat::Wav16, "Wav16", 0.0},
                                           FormatCase{SoundFormat::WavFloat, "WavFloat", 0.0},
                                           FormatCase{SoundFormat::OggVorbis, "Ogg", 0.0},
                                           FormatCase{SoundFormat::Flac16, "Flac", 0.0},
                                           FormatCase{SoundFormat::Mp3, "Mp3", 2400.0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Decoder, OfManyChannelsTheFirstTwoPlay)
{
    std::vector<float> frames;
    // 100 frames of four channels, each frame holding the same four values. Keeping channels one
    // and two gives 100 stereo frames, 200 floats, so the last pair at 198 and 199 must hold 0.25
    // and -0.5.
    for (int i = 0; i < 100; ++i)
        frames.insert(frames.end(), {0.25f, -0.5f, 0.75f, 0.125f});
    const auto decoded = DecodeAll(test::SoundFile(SoundFormat::WavFloat, 44100, 4, frames));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sourceChannels, 4u);
    ASSERT_EQ(decoded->frames.size(), 200u);
    EXPECT_EQ(decoded->frames[198], 0.25f);
    EXPECT_EQ(decoded->frames[199], -0.5f);
}

TEST(Decoder, BadBytesGiveNothing)
{
    const std::string wav =
        test::SoundFile(SoundFormat::Wav16, 44100, 1, test::Sine(44100, 1, 1000, 440.0, 0.5));
    // Empty input, all zeros, a header cut after its first chunk name, a real WAV cut to 30 bytes,
    // and an Ogg page tag followed by junk. Each must be refused by both DecodeAll and Open.
    const std::string cases[] = {
        "",
        std::string(1000, '\0'),
        "RIFF\x10\0\0\0WAVEfmt ",
        wav.substr(0, 30),
        "OggS" + std::string(200, 'x'),
    };
    for (const std::string& bytes : cases)
    {
        EXPECT_FALSE(DecodeAll(bytes)) << bytes.size();
        EXPECT_EQ(Decoder::Open(bytes.data(), bytes.size(), 44100), nullptr) << bytes.size();
    }
    // A null pointer with a nonzero size must also be refused.
    EXPECT_FALSE(Decoder::DecodeAll(nullptr, 100, 44100, 1000));
}

// A rate of 1 Hz once padded the end with hours of silence through the resampler.
TEST(Decoder, SourceRatesOutsideTheAcceptedRangeGiveNothing)
{
    ASSERT_EQ(EmptyWav(1).size(), 44u);
    // Rates of 1, 7999 and 192001 are refused from a header alone, and a real 4000 Hz file is
    // refused too. The next test decodes 8000 and 192000, so those two are the bounds of the
    // accepted range.
    const std::string cases[] = {
        EmptyWav(1),
        EmptyWav(7999),
        EmptyWav(192001),
        test::SoundFile(SoundFormat::Wav16, 4000, 1, test::Sine(4000, 1, 400, 440.0, 0.5)),
    };
    for (const std::string& bytes : cases)
    {
        EXPECT_FALSE(DecodeAll(bytes)) << bytes.size();
        EXPECT_EQ(Decoder::Open(bytes.data(), bytes.size(), 44100), nullptr) << bytes.size();
    }
}

TEST(Decoder, TheRangesEndsDecodeToTheirLength)
{
    struct Case
    {
        int source;
        uint32_t mixer;
        size_t frames;
    };
    // Each end of the range is used once as source and once as mixer rate, plus an empty file at
    // 8000 Hz.
    for (const Case& c :
         {Case{8000, 192000, 1000}, Case{192000, 8000, 24000}, Case{8000, 44100, 0}})
    {
        const std::string bytes = test::SoundFile(SoundFormat::Wav16, c.source, 1,
                                                  test::Sine(c.source, 1, c.frames, 100.0, 0.5));
        const auto decoded = DecodeAll(bytes, c.mixer);
        ASSERT_TRUE(decoded) << c.source;
        // The expected length is the ceiling of frames * mixer / source. 1000 frames from 8000 to
        // 192000 Hz give 24000, 24000 frames from 192000 to 8000 give 1000, and 0 frames give 0.
        // The count is doubled for stereo floats.
        const size_t expected = (c.frames * c.mixer + static_cast<uint32_t>(c.source) - 1) /
                                static_cast<uint32_t>(c.source);
        EXPECT_EQ(decoded->frames.size(), 2 * expected) << c.source;
    }
}

TEST(Decoder, TruncatedDataGivesWhatIsThere)
{
    const std::string wav =
        test::SoundFile(SoundFormat::Wav16, 44100, 1, test::Sine(44100, 1, 1000, 440.0, 0.5));
    // 1000 mono 16-bit frames take 2000 data bytes, so dropping the last 1000 bytes leaves 500
    // frames, and the decoder returns those rather than failing.
    const auto decoded = DecodeAll(wav.substr(0, wav.size() - 1000));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->frames.size(), 2u * 500u);
}

TEST(Decoder, SoundLongerThanTheLimitGivesNothing)
{
    const std::string wav =
        test::SoundFile(SoundFormat::Wav16, 44100, 1, test::Sine(44100, 1, 5000, 440.0, 0.5));
    // The limit is inclusive: a 5000-frame sound fails with a cap of 4999 and passes with a cap of
    // exactly 5000.
    EXPECT_FALSE(DecodeAll(wav, 44100, 4999));
    EXPECT_TRUE(DecodeAll(wav, 44100, 5000));
}

// Streams read in the mixer's small blocks; the result must not depend on the block size.
TEST(Decoder, ReadingInBlocksMatchesDecodingWholeAndRewindStartsOver)
{
    // 44100 needs no resampling and 32000 does. At 32000 the 20000 frames become ceil(20000 *
    // 44100 / 32000) = 27563 frames, which 777-frame blocks do not divide evenly, so the last Read
    // is short.
    for (int rate : {44100, 32000})
    {
        const std::string bytes =
            test::SoundFile(SoundFormat::Wav16, rate, 2, test::Sine(rate, 2, 20000, 300.0, 0.7));
        const auto whole = DecodeAll(bytes);
        ASSERT_TRUE(whole);
        auto decoder = Decoder::Open(bytes.data(), bytes.size(), 44100);
        ASSERT_TRUE(decoder);
        std::vector<float> read;
        std::vector<float> block(2 * 777);
        size_t n;
        // Read returns the number of frames it wrote, copied out as 2 * n floats, and returns 0
        // once the sound is used up, which ends the loop.
        while ((n = decoder->Read(block.data(), 777)) > 0)
            read.insert(read.end(), block.begin(), block.begin() + static_cast<long>(2 * n));
        ASSERT_EQ(read.size(), whole->frames.size()) << rate;
        for (size_t i = 0; i < read.size(); ++i)
            ASSERT_NEAR(read[i], whole->frames[i], 1e-6) << rate << " " << i;
        // A further Read after the end must still give 0.
        EXPECT_EQ(decoder->Read(block.data(), 777), 0u);

        // After Rewind, the first full block must match the start of the whole decode.
        ASSERT_TRUE(decoder->Rewind());
        ASSERT_EQ(decoder->Read(block.data(), 777), 777u);
        for (size_t i = 0; i < block.size(); ++i)
            ASSERT_NEAR(block[i], whole->frames[i], 1e-6) << rate << " " << i;
    }
}

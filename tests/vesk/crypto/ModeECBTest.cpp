/*
 * Checks crypto::ModeECB with a BCBlowfish cipher. Write enciphers each whole 8-byte block on its
 * own, and a partial block waits until Finish pads it with zeros or a chosen byte. Output comes
 * from GetResult, or piecewise from Read. Deciphering gives the padded text back. The last test
 * carries a query text through encryption and Base64 and back.
 */
#include "vesk/crypto/ModeECB.h"

#include "tests/vesk/crypto/Hex.h"
#include "vesk/crypto/BCBlowfish.h"
#include "vesk/crypto/Base64.h"

#include <gtest/gtest.h>

namespace
{
class ModeECB : public ::testing::Test
{
protected:
    // Enciphers exactly one block without Finish, giving the expected ciphertext for the bytes
    // passed.
    std::string EncryptOne(const std::string& block)
    {
        crypto::ModeECB mode(m_cipher, crypto::Mode::kEncrypt);
        mode.Write(block);
        return mode.GetResult();
    }

    const std::vector<uint8_t> m_key = test::Hex("0123456789ABCDEF");
    // Declared after m_key, so the key bytes exist when the cipher is built from them.
    crypto::BCBlowfish m_cipher{m_key.data(), static_cast<int>(m_key.size())};
};

const std::string kTen = "ABCDEFGHIJ";
} // namespace

TEST_F(ModeECB, EnciphersEachBlockOnItsOwn)
{
    const std::string zero = test::Bytes(test::Hex("0000000000000000"));
    crypto::ModeECB mode(m_cipher, crypto::Mode::kEncrypt);
    mode.Write(zero + zero);
    // Equal plaintext blocks give equal ciphertext blocks, since no block depends on another.
    EXPECT_EQ(mode.GetResult(), test::Bytes(test::Hex("245946885754369A245946885754369A")));
}

TEST_F(ModeECB, FinishPadsAPartialBlockWithZeros)
{
    crypto::ModeECB mode(m_cipher, crypto::Mode::kEncrypt);
    mode.Write(kTen);
    mode.Finish();
    const std::string result = mode.GetResult();
    ASSERT_EQ(result.size(), 16u);
    EXPECT_EQ(result.substr(0, 8), EncryptOne(kTen.substr(0, 8)));
    // Ten bytes are one full block plus two bytes, padded with six zeros.
    EXPECT_EQ(result.substr(8), EncryptOne(kTen.substr(8) + std::string(6, '\0')));
}

TEST_F(ModeECB, FinishUsesTheChosenPadByte)
{
    crypto::ModeECB mode(m_cipher, crypto::Mode::kEncrypt);
    mode.SetPadByte('*');
    mode.Write(kTen);
    mode.Finish();
    EXPECT_EQ(mode.GetResult().substr(8), EncryptOne("IJ******"));
}

TEST_F(ModeECB, WholeBlocksGetNoExtraBlock)
{
    crypto::ModeECB mode(m_cipher, crypto::Mode::kEncrypt);
    mode.Write(kTen + "KLMNOP");
    mode.Finish();
    EXPECT_EQ(mode.GetResult().size(), 16u);
}

TEST_F(ModeECB, PartialBlockWaitsForFinish)
{
    crypto::ModeECB mode(m_cipher, crypto::Mode::kEncrypt);
    mode.Write("1234567");
    // Seven bytes are less than a block, so nothing comes out before Finish.
    EXPECT_EQ(mode.GetResult(), "");
    mode.Finish();
    EXPECT_EQ(mode.GetResult().size(), 8u);
}

TEST_F(ModeECB, BytesWrittenPieceByPieceGiveTheSameResult)
{
    const std::string text = "The quick brown fox jumps over the lazy dog";
    crypto::ModeECB whole(m_cipher, crypto::Mode::kEncrypt);
    whole.Write(text);
    whole.Finish();
    crypto::ModeECB pieces(m_cipher, crypto::Mode::kEncrypt);
    for (char c : text)
        pieces.Write(reinterpret_cast<const uint8_t*>(&c), 1);
    pieces.Write(nullptr, 0);
    pieces.Finish();
    EXPECT_EQ(pieces.GetResult(), whole.GetResult());
}

TEST_F(ModeECB, DecipheringReturnsThePaddedText)
{
    crypto::ModeECB encrypt(m_cipher, crypto::Mode::kEncrypt);
    encrypt.Write(kTen);
    encrypt.Finish();
    const std::string cipherText = encrypt.GetResult();

    crypto::ModeECB decrypt(m_cipher, crypto::Mode::kDecrypt);
    decrypt.Write(cipherText);
    decrypt.Finish();
    EXPECT_EQ(decrypt.GetResult(), kTen + std::string(6, '\0'));
}

TEST_F(ModeECB, ReadTakesTheOutputInPieces)
{
    crypto::ModeECB mode(m_cipher, crypto::Mode::kEncrypt);
    mode.Write(kTen);
    mode.Finish();
    uint8_t buffer[32] = {};
    EXPECT_EQ(mode.Read(buffer, 5), 5u);
    // The output is 16 bytes; after 5 are read, only 11 remain though 32 were asked for.
    EXPECT_EQ(mode.Read(buffer + 5, 32), 11u);
    EXPECT_EQ(mode.Read(buffer, 32), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), EncryptOne("ABCDEFGH"));
}

TEST_F(ModeECB, ResetDropsPendingInputAndOutput)
{
    crypto::ModeECB mode(m_cipher, crypto::Mode::kEncrypt);
    mode.Write(kTen);
    mode.Reset();
    // After Reset, Finish has no pending bytes to pad and adds no block.
    mode.Finish();
    EXPECT_EQ(mode.GetResult(), "");
    mode.Write("ABCDEFGH");
    EXPECT_EQ(mode.GetResult(), EncryptOne("ABCDEFGH"));
}

TEST_F(ModeECB, OutputSizeBoundsTheOutput)
{
    crypto::ModeECB mode(m_cipher, crypto::Mode::kEncrypt);
    EXPECT_EQ(mode.OutputSize(0), 0u);
    EXPECT_EQ(mode.OutputSize(10), 18u);
    // The bound is the input length plus one block: 10 gives 18 and 16 gives 24.
    EXPECT_EQ(mode.OutputSize(16), 24u);
}

TEST(ScoreSubmission, EnciphersAndEncodesForAWebAddress)
{
    std::vector<uint8_t> key(56);
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(i * 37 + 11);
    crypto::BCBlowfish cipher(key.data(), static_cast<int>(key.size()));
    crypto::ModeECB encrypt(cipher, crypto::Mode::kEncrypt);
    encrypt.Write("name=Ann&score=12345");
    encrypt.Finish();
    const std::string encoded = crypto::Base64Encode(encrypt.GetResult());
    // 20 bytes pad to 24, and 24 bytes encode to 32 Base64 characters.
    EXPECT_EQ(encoded.size(), 32u);

    crypto::ModeECB decrypt(cipher, crypto::Mode::kDecrypt);
    decrypt.Write(crypto::Base64Decode(encoded));
    // 24 bytes are whole blocks, so the decrypted text is complete without Finish.
    EXPECT_EQ(decrypt.GetResult(), std::string("name=Ann&score=12345") + std::string(4, '\0'));
}

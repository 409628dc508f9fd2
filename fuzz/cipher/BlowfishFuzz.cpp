// Bytes deciphered by Blowfish in ECB mode under a key from the input (its first byte gives the
// key's length, 1 to 80, the key follows), then enciphered again: whole blocks come back as
// they were.

#include "fuzz/support/Check.h"
#include "vesk/crypto/BCBlowfish.h"
#include "vesk/crypto/ModeECB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t keyLength = std::min<size_t>(data[0] % 80 + 1, size - 1);
    const std::string text(reinterpret_cast<const char*>(data + 1 + keyLength),
                           size - 1 - keyLength);
    crypto::BCBlowfish cipher(data + 1, static_cast<int>(keyLength));

    crypto::ModeECB decipher(cipher, crypto::Mode::kDecrypt);
    decipher.Write(text);
    decipher.Finish();
    const std::string plain = decipher.GetResult();

    crypto::ModeECB encipher(cipher, crypto::Mode::kEncrypt);
    encipher.Write(plain);
    encipher.Finish();
    const std::string whole = text.substr(0, text.size() / 8 * 8);
    fuzz::Check(encipher.GetResult().compare(0, whole.size(), whole) == 0,
                "deciphered blocks encipher back");
    return 0;
}

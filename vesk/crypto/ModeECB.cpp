/*
 * Transforms each block in place with the cipher, enciphering or deciphering by direction.
 */
#include "vesk/crypto/ModeECB.h"

#include "vesk/crypto/BlockCipher.h"

namespace crypto
{

void ModeECB::ProcessBlock()
{
    if (Encrypting())
        Cipher().EncryptBlock(Block());
    else
        Cipher().DecryptBlock(Block());
}

} // namespace crypto

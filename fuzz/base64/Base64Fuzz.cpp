// A text decoded from base64; any bytes encoded must decode back to themselves, and the decoded
// text's encoding must decode to the same bytes again.

#include "fuzz/support/Check.h"
#include "vesk/crypto/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string decoded = crypto::Base64Decode(text);
    fuzz::Check(crypto::Base64Decode(crypto::Base64Encode(decoded)) == decoded,
                "decoded bytes survive encoding");
    fuzz::Check(crypto::Base64Decode(crypto::Base64Encode(text)) == text,
                "any bytes survive encoding");
    return 0;
}

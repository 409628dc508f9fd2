#pragma once

#include "vesk/crypto/Mode.h"

namespace crypto
{

// Electronic codebook: every block on its own under the same key.
class ModeECB final : public Mode
{
public:
    using Mode::Mode;

protected:
    void ProcessBlock() override;
};

} // namespace crypto

#pragma once

#include "vodad/GameCommand.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vodad
{

// The score cipher's key: 56 bytes, the largest Blowfish key.
using ScoreKey = std::array<uint8_t, 56>;

// The key from the configuration value "score_key" (112 hexadecimal digits, the bytes in order);
// nothing when it is absent or malformed.
std::optional<ScoreKey> GetScoreKey();

// Posts the level score of its window's board with the selected player's name to the score
// server: the message enciphered with Blowfish in ECB mode, in base64, appended to the address
// from the configuration value "score_url" and opened in the browser. Without a selected player,
// an address or a well-formed key it opens nothing and logs one warning, never the key.
class PostScoreFunctor final : public GameCommand
{
public:
    using GameCommand::GameCommand;

    // What opens the address; the platform's web page opener unless a test replaces it.
    using Opener = bool (*)(const std::string& address);
    // Returns the previous opener; null restores the platform's.
    static Opener SetOpener(Opener opener);

    // "vivazarudiza;endless;<name>;<score>#version=1.03", nothing escaped.
    static std::string Message(const std::string& name, uint32_t score);
    // The message enciphered (zero bytes fill the last block) and in base64.
    static std::string Encode(const std::string& message, const ScoreKey& key);

    void Call() override;
};

} // namespace vodad

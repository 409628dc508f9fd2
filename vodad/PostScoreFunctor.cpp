/*
 * Builds and sends a score post. GetScoreKey reads and checks the key, Message forms the plain
 * text, and Encode enciphers it and turns it into base64. Call checks the game, the player, the
 * address and the key, in that order, and then opens the address with the encoded data appended.
 * The opener is kept in one function-local static, so it can be swapped without touching Call.
 */
#include "vodad/PostScoreFunctor.h"

#include "players/Users.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/crypto/BCBlowfish.h"
#include "vesk/crypto/Base64.h"
#include "vesk/crypto/ModeECB.h"
#include "vesk/platform/WebPage.h"
#include "vesk/settings/Config.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace vodad
{
namespace
{

constexpr const char* kVersion = "1.03";
constexpr const char* kScorePath = "/scrores/add?data=";

PostScoreFunctor::Opener& CurrentOpener()
{
    // Null means Call falls back to the platform opener.
    static PostScoreFunctor::Opener opener = nullptr;
    return opener;
}

void Warn(const char* reason)
{
    core::Log::Get().Printf("Warning: the score is not posted: %s", reason);
}

} // namespace

std::optional<ScoreKey> GetScoreKey()
{
    const std::string text = settings::Config::Get().Get("score_key").AsString();
    ScoreKey key{};
    const auto isHexDigit = [](char c)
    { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // The whole value must be exactly twice the key's size in hex digits. Each pair then becomes
    // one byte in order; "ff", for example, gives 255.
    if (text.size() != 2 * key.size() || !std::all_of(text.begin(), text.end(), isHexDigit))
        return std::nullopt;
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(core::ParseHex(text.substr(2 * i, 2)));
    return key;
}

PostScoreFunctor::Opener PostScoreFunctor::SetOpener(Opener opener)
{
    // Hands back the opener that was set before, so a caller can put it back later.
    return std::exchange(CurrentOpener(), opener);
}

std::string PostScoreFunctor::Message(const std::string& name, uint32_t score)
{
    return std::string("vivazarudiza;") + "endless" + ";" + name + ";" + core::IntToString(score) +
           "#version=" + kVersion;
}

std::string PostScoreFunctor::Encode(const std::string& message, const ScoreKey& key)
{
    crypto::BCBlowfish cipher(key.data(), static_cast<int>(key.size()));
    crypto::ModeECB mode(cipher, crypto::Mode::kEncrypt);
    mode.Write(message);
    mode.Finish();
    return crypto::Base64Encode(mode.GetResult());
}

void PostScoreFunctor::Call()
{
    // Without a game window nothing is posted and no warning is logged.
    if (!game)
        return;
    const core::ptr<players::User> user = players::Users::Get().GetSelected();
    if (!user)
        return Warn("no player is selected");
    const std::string address = settings::Config::Get().Get("score_url").AsString();
    if (address.empty())
        return Warn("the setting score_url is empty");
    const std::optional<ScoreKey> key = GetScoreKey();
    if (!key)
        return Warn("the setting score_key is not 112 hexadecimal digits");
    // Only the board's level_score is sent, converted from its signed counter.
    const auto score = static_cast<uint32_t>(game->GetBoard().Counters().level_score);
    const std::string data = Encode(Message(user->name, score), *key);
    // The opener's return value is ignored.
    const Opener opener = CurrentOpener() ? CurrentOpener() : &platform::OpenWebPage;
    opener(address + kScorePath + data);
}

} // namespace vodad

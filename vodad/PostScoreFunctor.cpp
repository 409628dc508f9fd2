#include "vodad/PostScoreFunctor.h"

#include "app/players/Users.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/crypto/BCBlowfish.h"
#include "vesk/crypto/Base64.h"
#include "vesk/crypto/ModeECB.h"
#include "vesk/platform/WebPage.h"
#include "vesk/settings/Config.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <utility>

namespace vodad
{
namespace
{

constexpr const char* kVersion = "1.03";
constexpr const char* kScorePath = "/scrores/add?data=";

PostScoreFunctor::Opener& CurrentOpener()
{
    static PostScoreFunctor::Opener opener = nullptr;
    return opener;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void Warn(const char* reason)
{
    core::Log::Get().Printf("Warning: the score is not posted: %s", reason);
}

} // namespace

std::optional<ScoreKey> GetScoreKey()
{
    const std::string text = core::Config::Get().Get("score_key").AsString();
    ScoreKey key{};
    if (text.size() != 2 * key.size())
        return std::nullopt;
    for (size_t i = 0; i < key.size(); ++i)
    {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        key[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return key;
}

PostScoreFunctor::Opener PostScoreFunctor::SetOpener(Opener opener)
{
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
    if (!game)
        return;
    const core::ptr<game::User> user = game::Users::Get().GetSelected();
    if (!user)
        return Warn("no player is selected");
    const std::string address = core::Config::Get().Get("score_url").AsString();
    if (address.empty())
        return Warn("the setting score_url is empty");
    const std::optional<ScoreKey> key = GetScoreKey();
    if (!key)
        return Warn("the setting score_key is not 112 hexadecimal digits");
    const auto score = static_cast<uint32_t>(game->GetBoard().level_score);
    const std::string data = Encode(Message(user->name, score), *key);
    const Opener opener = CurrentOpener() ? CurrentOpener() : &platform::OpenWebPage;
    opener(address + kScorePath + data);
}

} // namespace vodad

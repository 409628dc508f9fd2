/*
 * Exercises the score-posting command: how the message is built and enciphered, how the hex key is
 * read from the config, and when the command opens the address or only logs a warning. The
 * ScorePosting fixture writes the address and a 56-byte key into the config before making the
 * game. It also swaps the opener for RecordOpen, which appends each address to a static list
 * instead of opening it. Post clears the captured log before running the registered command, so
 * each check sees only that run's lines. The destructor resets the game before putting the
 * previous opener back.
 */
#include "players/Users.h"
#include "tests/vodad/GameFixture.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/settings/Config.h"
#include "vodad/BoardState.h"
#include "vodad/PostScoreFunctor.h"

#include <optional>

namespace
{

using vodad::PostScoreFunctor;

// The key bytes 00 to 37 in hexadecimal.
std::string CountingKey()
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // Each byte gives two hex digits, high one first: i = 42 gives digits[2] and digits[10], "2a".
    // The 56 bytes make 112 characters.
    for (int i = 0; i < 56; ++i)
        text += {digits[i / 16], digits[i % 16]};
    return text;
}

// The same key as its bytes.
vodad::ScoreKey CountingKeyBytes()
{
    // Must match CountingKey byte for byte. key.size() is the ScoreKey length, 56, as the
    // byte-order test's index 55 of a 112-digit key shows.
    vodad::ScoreKey key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(i);
    return key;
}

std::vector<std::string>& Opened()
{
    // A function-local static, so that RecordOpen, a plain function pointer, can reach it. The
    // fixture clears it for each test.
    static std::vector<std::string> opened;
    return opened;
}

bool RecordOpen(const std::string& address)
{
    Opened().push_back(address);
    return true;
}

// A board window with a score server set up and the browser replaced by a recorder.
class ScorePosting : public test::GameFixture
{
protected:
    ScorePosting()
    {
        Opened().clear();
        m_previous = PostScoreFunctor::SetOpener(&RecordOpen);
        settings::Config::Get().Set("score_url", "https://scores.example");
        settings::Config::Get().Set("score_key", CountingKey());
        m_game = MakeGame();
    }
    ~ScorePosting() override
    {
        m_game.Reset();
        PostScoreFunctor::SetOpener(m_previous);
    }

    // A line of five played on the window's board: the level score to post is 50.
    void PlayLine()
    {
        vodad::BoardState& board = m_game->GetBoard();
        for (int32_t x = 0; x < 4; ++x)
            Put(board, 1, x, 0);
        Put(board, 1, 4, 1);
        PlayMove(board, 4, 1, 4, 0);
        // Four reds on row 0, plus the one moved from (4, 1) to (4, 0), make a line of five at 10
        // points a ball.
        ASSERT_EQ(board.Counters().level_score, 50);
    }

    // Runs the command; the log is captured from here.
    void Post()
    {
        m_log.Clear();
        core::FunctorRegistry::Get().Create("vodad_post_score")->Call();
    }

    bool KeyLogged() const
    {
        // Looks for the whole key and for its first 16 hex digits, so even an eight-byte prefix in
        // any log line counts as logged.
        for (const std::string& line : m_log.Lines())
            if (line.find(CountingKey()) != std::string::npos ||
                line.find(CountingKey().substr(0, 16)) != std::string::npos)
                return true;
        return false;
    }

    core::ptr<vodad::Game> m_game;
    PostScoreFunctor::Opener m_previous = nullptr;
};

TEST_F(ScorePosting, MessageIsEncipheredWithTheKeyAndAppendedUnescaped)
{
    // Both ciphertexts were computed with an independent Blowfish implementation.
    const struct
    {
        const char* name;
        uint32_t score;
        size_t length;
        const char* data;
    } cases[] = {
        {"player", 1250, 45, "rIgQdS2oYdEQr6PHPQvuVeWiPJJnLrdSBRumBkzNbVTHMgLyIA/pLUO0/MTDbwi7"},
        {"abc", 10, 40, "rIgQdS2oYdEQr6PHPQvuVUJCSH5l2FdQdBpKdXpc0H2tAjtVEbrvqQ=="},
    };
    PlayLine();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string message = PostScoreFunctor::Message(c.name, c.score);
        // The lengths differ by 5: three more letters in the name and two more digits in the
        // score.
        EXPECT_EQ(message.size(), c.length);
        EXPECT_EQ(PostScoreFunctor::Encode(message, CountingKeyBytes()), c.data);

        // The command enciphers the played score alike and appends the text as it stands.
        RemovePlayers();
        AddPlayer(c.name);
        Opened().clear();
        Post();
        const std::string data =
            PostScoreFunctor::Encode(PostScoreFunctor::Message(c.name, 50), CountingKeyBytes());
        // The encoded text must hold +, / or =, otherwise an escaped and an unescaped address
        // would look alike and the comparison below would prove nothing.
        ASSERT_NE(data.find_first_of("+/="), std::string::npos) << "a text escaping would change";
        EXPECT_EQ(Opened(),
                  (std::vector<std::string>{"https://scores.example/scrores/add?data=" + data}));
        // A successful post logs nothing.
        EXPECT_TRUE(m_log.Lines().empty());
    }
    EXPECT_EQ(PostScoreFunctor::Message("player", 1250),
              "vivazarudiza;endless;player;1250#version=1.03");
}

TEST_F(ScorePosting, NamesGoUnchangedAndEveryPostOpensAgain)
{
    // The name contains the message's own separators and a space; both the message and the address
    // carry them unchanged.
    AddPlayer("a;b#c d");
    PlayLine();
    Post();
    Post();
    ASSERT_EQ(Opened().size(), 2u);
    // Two posts open the identical address twice, so nothing marks a score as already sent.
    EXPECT_EQ(Opened()[0], Opened()[1]);
    EXPECT_EQ(Opened()[0],
              "https://scores.example/scrores/add?data=" +
                  PostScoreFunctor::Encode("vivazarudiza;endless;a;b#c d;50#version=1.03",
                                           CountingKeyBytes()));
}

TEST_F(ScorePosting, WithoutPlayerAddressOrGoodKeyNothingOpensAndOneWarningIsLogged)
{
    const struct
    {
        const char* what;
        bool player;
        const char* url;
        std::string key;
    } cases[] = {
        {"no player", false, "https://scores.example", CountingKey()},
        {"no address", true, "", CountingKey()},
        {"no key", true, "https://scores.example", ""},
        {"short key", true, "https://scores.example", CountingKey().substr(2)},
        {"long key", true, "https://scores.example", CountingKey() + "00"},
        {"not hex", true, "https://scores.example", "zz" + CountingKey().substr(2)},
    };
    // One score is played for all cases; each case then changes only the player, the address or
    // the key.
    PlayLine(); // a score to post
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RemovePlayers();
        if (c.player)
            AddPlayer("P");
        // The short and long keys have 110 and 114 digits against the 112 needed. Each bad setting
        // must give exactly one line beginning Warning: and must never echo the key.
        settings::Config::Get().Set("score_url", c.url);
        settings::Config::Get().Set("score_key", c.key);
        Opened().clear();
        Post();
        EXPECT_TRUE(Opened().empty());
        ASSERT_EQ(m_log.Lines().size(), 1u);
        EXPECT_EQ(m_log.Lines()[0].rfind("Warning: ", 0), 0u) << m_log.Lines()[0];
        EXPECT_FALSE(KeyLogged());
    }
}

TEST_F(ScorePosting, KeyIsReadAsItsBytesInOrder)
{
    // 112 digits: 00, then 54 bytes of AA, then fF. This shows both letter cases are accepted and
    // bytes are read from the front, high digit first.
    settings::Config::Get().Set("score_key", "00" + std::string(108, 'A') + "fF");
    const std::optional<vodad::ScoreKey> key = vodad::GetScoreKey();
    ASSERT_TRUE(key);
    EXPECT_EQ((*key)[0], 0x00);
    EXPECT_EQ((*key)[1], 0xAA);
    EXPECT_EQ((*key)[55], 0xFF);
}

} // namespace

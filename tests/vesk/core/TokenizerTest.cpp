/*
 * Tests core::Tokenizer, which splits a text on a delimiter of one or more characters. It yields
 * every piece, empty ones included, through Begin/End iterators or a range-for, and refuses an
 * empty delimiter with invalid_argument. Walk gathers the pieces of one text in order.
 */
#include "vesk/core/Tokenizer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{

std::vector<std::string> Walk(const std::string& text, const std::string& delimiter)
{
    core::Tokenizer tokenizer(text, delimiter);
    std::vector<std::string> pieces;
    for (auto it = tokenizer.Begin(); it != tokenizer.End(); ++it)
        pieces.push_back(*it);
    return pieces;
}

} // namespace

TEST(Tokenizer, YieldsEveryPieceEmptyOnesIncluded)
{
    using Pieces = std::vector<std::string>;
    // Matches are taken left to right without overlap: "aaaa" splits at 0 and 2 into three empty
    // pieces, "aaa" leaves a trailing "a", and a carriage return alone does not match CR LF.
    const std::tuple<std::string, std::string, Pieces> cases[] = {
        {"a;;b", ";", {"a", "", "b"}},
        {"a;", ";", {"a", ""}},
        {";a", ";", {"", "a"}},
        {";", ";", {"", ""}},
        {"", ";", {""}},
        {"abc", ";", {"abc"}},
        {"x\r\ny\r\n", "\r\n", {"x", "y", ""}},
        {"x\ry", "\r\n", {"x\ry"}},
        {"aaaa", "aa", {"", "", ""}},
        {"aaa", "aa", {"", "a"}},
    };
    for (const auto& [text, delimiter, expected] : cases)
        EXPECT_EQ(Walk(text, delimiter), expected) << "\"" << text << "\"";
}

TEST(Tokenizer, IteratorsCompareByTokenizerAndPosition)
{
    const std::string text = "a;b";
    core::Tokenizer first(text, ";");
    core::Tokenizer second(text, ";");
    EXPECT_EQ(first.Begin(), first.Begin());
    // Iterators of two tokenizers differ even over the same text at the same position.
    EXPECT_NE(first.Begin(), second.Begin());
    EXPECT_NE(first.End(), second.End());
    auto it = first.Begin();
    ++it;
    EXPECT_NE(it, first.Begin());
    EXPECT_EQ(*it, "b");
    ++it;
    EXPECT_EQ(it, first.End());
    ++it; // stepping past the end stays at the end
    EXPECT_EQ(it, first.End());
}

TEST(Tokenizer, RangeForWalksThePieces)
{
    const std::string text = "1,2,3";
    std::string joined;
    for (const std::string& piece : core::Tokenizer(text, ","))
        joined += piece;
    EXPECT_EQ(joined, "123");
}

TEST(Tokenizer, EmptyDelimiterIsRefused)
{
    const std::string text = "abc";
    EXPECT_THROW(core::Tokenizer(text, ""), std::invalid_argument);
}

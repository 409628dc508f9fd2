/*
 * An iterator is a position in the borrowed text. Dereferencing reads up to the next delimiter,
 * and incrementing jumps past it, or to npos after the last piece so that it equals End. For "a,,"
 * and ",": positions 0, 2 and 3 give "a", "" and "", and then npos.
 */
#include "vesk/core/Tokenizer.h"

#include <stdexcept>

namespace core
{

Tokenizer::Iterator::Iterator(const Tokenizer* tokenizer, std::string::size_type position)
    : m_tokenizer(tokenizer), m_position(position)
{
}

std::string Tokenizer::Iterator::operator*() const
{
    const std::string& text = m_tokenizer->m_text;
    const auto next = text.find(m_tokenizer->m_delimiter, m_position);
    // With no further delimiter the rest of the text is the piece; a trailing delimiter therefore
    // gives one last empty piece.
    return text.substr(m_position,
                       next == std::string::npos ? std::string::npos : next - m_position);
}

Tokenizer::Iterator& Tokenizer::Iterator::operator++()
{
    const auto next = m_tokenizer->m_text.find(m_tokenizer->m_delimiter, m_position);
    m_position =
        next == std::string::npos ? std::string::npos : next + m_tokenizer->m_delimiter.size();
    return *this;
}

bool Tokenizer::Iterator::operator==(const Iterator& other) const
{
    // Iterators of different tokenizers never compare equal, even at the same position.
    return m_tokenizer == other.m_tokenizer && m_position == other.m_position;
}

Tokenizer::Tokenizer(const std::string& text, const std::string& delimiter)
    : m_text(text), m_delimiter(delimiter)
{
    if (m_delimiter.empty())
        throw std::invalid_argument("Tokenizer: empty delimiter");
}

Tokenizer::Iterator Tokenizer::Begin() const
{
    return Iterator(this, 0);
}

Tokenizer::Iterator Tokenizer::End() const
{
    return Iterator(this, std::string::npos);
}

} // namespace core

#pragma once

#include <string>

namespace core
{

// Walks the pieces of a text between occurrences of a delimiter, empty pieces included; an
// empty text is one empty piece. Borrows the text: it must outlive the tokenizer unchanged.
class Tokenizer
{
public:
    class Iterator
    {
    public:
        Iterator(const Tokenizer* tokenizer, std::string::size_type position);

        // The end iterator must not be dereferenced.
        std::string operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& other) const;
        bool operator!=(const Iterator& other) const { return !(*this == other); }

    private:
        const Tokenizer* m_tokenizer;
        std::string::size_type m_position; // std::string::npos at the end
    };

    // Throws std::invalid_argument for an empty delimiter, which would never advance.
    Tokenizer(const std::string& text, const std::string& delimiter);
    // A temporary would be gone before the first piece is read.
    Tokenizer(std::string&& text, const std::string& delimiter) = delete;

    Iterator Begin() const;
    Iterator End() const;
    Iterator begin() const { return Begin(); }
    Iterator end() const { return End(); }

private:
    const std::string& m_text;
    std::string m_delimiter;
};

} // namespace core

#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace game
{

// A fixed-size grid of width columns by height rows, addressed (x, y) with x the column. Every
// access by coordinates tests the bounds: a cell outside the grid is a caller's bug and throws.
template <class T> class Board
{
public:
    // Each element type has its own exception type.
    class BadBoardCoordinatesException : public std::exception
    {
    public:
        const char* what() const noexcept override { return "board coordinates outside the board"; }
    };

    // Every element starts as T's default.
    Board(uint32_t columns, uint32_t rows)
        : width(columns), height(rows), m_data(std::make_unique<T[]>(Size()))
    {
    }
    explicit Board(uint32_t size) : Board(size, size) {}
    Board(const Board& other) : Board(other.width, other.height)
    {
        for (size_t i = 0; i < Size(); ++i)
            m_data[i] = other.m_data[i];
    }
    Board& operator=(const Board&) = delete;

    // Signed tests, so a negative coordinate fails too.
    T& At(int32_t x, int32_t y)
    {
        Check(x, y);
        return m_data[Index(x, y)];
    }
    const T& At(int32_t x, int32_t y) const
    {
        Check(x, y);
        return m_data[Index(x, y)];
    }

    bool Contains(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && static_cast<int64_t>(x) < static_cast<int64_t>(width) &&
               static_cast<int64_t>(y) < static_cast<int64_t>(height);
    }

    // Gives every element the value, walking the storage directly.
    void Fill(const T& value)
    {
        for (size_t i = 0; i < Size(); ++i)
            m_data[i] = value;
    }

    const uint32_t width;
    const uint32_t height;

private:
    size_t Size() const { return static_cast<size_t>(width) * height; }
    size_t Index(int32_t x, int32_t y) const
    {
        return static_cast<size_t>(x) * height + static_cast<size_t>(y);
    }
    void Check(int32_t x, int32_t y) const
    {
        if (!Contains(x, y))
            throw BadBoardCoordinatesException();
    }

    std::unique_ptr<T[]> m_data;
};

} // namespace game

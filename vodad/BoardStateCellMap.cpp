#include "vesk/io/BinaryReader.h"
#include "vesk/io/File.h"
#include "vesk/io/Loader.h"
#include "vodad/BoardState.h"

namespace vodad
{

void BoardState::WriteCellMap(const std::string& fileName) const
{
    std::string text;
    for (int32_t y = 0; y < Height(); ++y)
    {
        for (int32_t x = 0; x < Width(); ++x)
            text += m_grids.cells.At(x, y).exists ? '1' : '-';
        text += '\n';
    }
    text += ".\n";
    io::File file(fileName, io::File::MODE_WRITE);
    if (file.IsOpen())
        file.Write(text.data(), static_cast<uint32_t>(text.size()));
}

// Stops at the end of the data when there is no "." and skips places off the board: the map is
// a file like any other, not a trusted caller.
void BoardState::ReadCellMap(const std::string& name)
{
    const core::ptr<io::IStream> stream = io::Loader::Get().Open(name);
    if (!stream || !stream->IsOpen())
        return;
    io::BinaryReader reader(stream);
    int32_t column = 0;
    int32_t row = 0;
    for (;;)
    {
        const char c = static_cast<char>(reader.ReadChar());
        if (reader.Failed() || c == '.')
            return;
        if (c == '\n')
        {
            column = 0;
            ++row;
            continue;
        }
        if ((c == '0' || c == '1') && m_grids.balls.Contains(column, row))
            m_grids.balls.At(column, row).Reset();
        ++column;
    }
}

} // namespace vodad

/*
 * A window for editing layered character grids that stay in step with a context store; each layer
 * is a game::Board<char> plus a map from characters to tiles. Mouse events find the cell under the
 * pointer with CellAt and paint into the layer named by K.layer. Each paint calls SaveData, which
 * writes every layer as one text under K.data. The DataLink on that key then calls LoadData to
 * read the text back into the boards. The board size must be settled before AddLayer runs, because
 * each new board is created with the current width and height.
 */
#include "vesk/gui/BoardEdit.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/core/Tokenizer.h"
#include "vesk/game/Board.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/IRender.h"
#include "vesk/render/Tile.h"
#include "vesk/render/WorldMatrixScope.h"

#include <tinyxml.h>

#include <cmath>

namespace gui
{

namespace
{

// The character for an empty cell: new boards are filled with it, a tile without "key" maps to it,
// and erasing writes it.
constexpr char kEmpty = '0';
// The board sizes come from screen files; as many cells as a grid mesh has vertices is far more
// than any board needs.
constexpr uint64_t kMaxCells = 65536;

} // namespace

// The editor is not owned; the editor owns the link and resets it in its destructor.
BoardEdit::DataLink::DataLink(const std::string& key, BoardEdit* editor)
    : core::Context::Link(key), m_editor(editor)
{
}

void BoardEdit::DataLink::OnChanged()
{
    m_editor->LoadData();
}

BoardEdit::BoardEdit(const TiXmlElement* element) : ClickableWindow(element)
{
    if (element)
    {
        if (const char* width = element->Attribute("board_w"))
            m_boardWidth = core::ParseUInt(width);
        if (const char* height = element->Attribute("board_h"))
            m_boardHeight = core::ParseUInt(height);
        // The product is taken in 64 bits: 65536 by 65537 would wrap to 65536 in 32 bits and pass,
        // whereas 256 by 256 is exactly the limit and is kept.
        if (uint64_t{m_boardWidth} * m_boardHeight > kMaxCells)
        {
            core::Log::Get().Printf("Warning: board editor of %u by %u cells is larger than %u "
                                    "cells and has none",
                                    m_boardWidth, m_boardHeight, static_cast<unsigned>(kMaxCells));
            m_boardWidth = m_boardHeight = 0;
        }
        if (const char* color = element->Attribute("bgcolor"))
            m_background = math::Color(color);
        if (const char* key = element->Attribute("key"))
        {
            m_key = key;
            // Whatever the key held before the editor was complete gives way to an empty board.
            core::Context::Get().Set(m_key + ".data", core::Value(std::string()));
            m_link = core::make_ptr<DataLink>(m_key + ".data", this);
        }
        // Without "layers" there are none, so LoadData fills nothing and OnEvent stops at its
        // layer check.
        if (const TiXmlElement* layers = element->FirstChildElement("layers"))
            for (const TiXmlElement* layer = layers->FirstChildElement("layer"); layer;
                 layer = layer->NextSiblingElement("layer"))
                AddLayer(layer);
    }
    LoadData();
}

BoardEdit::BoardEdit(const std::string& name, const math::Rect& rect, uint32_t boardWidth,
                     uint32_t boardHeight)
    : ClickableWindow(name, rect), m_boardWidth(boardWidth), m_boardHeight(boardHeight)
{
    // A null element gives one board of kEmpty cells with no tiles, so Draw shows only the
    // background.
    AddLayer(nullptr);
}

BoardEdit::~BoardEdit()
{
    // The layers go first, then the link leaves its key.
    m_layers.clear();
    m_link.Reset();
}

void BoardEdit::AddLayer(const TiXmlElement* element)
{
    Layer layer;
    layer.board = core::make_ptr<game::Board<char>>(m_boardWidth, m_boardHeight);
    layer.board->Fill(kEmpty);
    const TiXmlElement* tilemap = element ? element->FirstChildElement("tilemap") : nullptr;
    for (const TiXmlElement* tile = tilemap ? tilemap->FirstChildElement() : nullptr; tile;
         tile = tile->NextSiblingElement())
    {
        char character = kEmpty;
        if (const char* key = tile->Attribute("key"))
            character = key[0];
        layer.tiles[character] = core::make_ptr<render::Tile>(tile);
        core::Log::Get().Printf("set tilekey %i, %c", static_cast<int>(m_layers.size()), character);
    }
    m_layers.push_back(std::move(layer));
}

char BoardEdit::GetCell(size_t layer, int32_t x, int32_t y) const
{
    // at() throws for a layer index beyond the last layer.
    return m_layers.at(layer).board->At(x, y);
}

void BoardEdit::LoadData()
{
    const std::string text = core::Context::Get().Get(m_key + ".data").AsString();
    // Board 3 by 2 (6 cells) with text "abcdef;12" fills layer 0 and leaves layer 1 unchanged.
    // Characters beyond the sixth are ignored.
    const size_t cells = size_t{m_boardWidth} * m_boardHeight;
    size_t index = 0;
    for (const std::string& piece : core::Tokenizer(text, ";"))
    {
        if (index >= m_layers.size())
            break;
        game::Board<char>& board = *m_layers[index++].board;
        if (piece.size() < cells)
            continue;
        for (uint32_t y = 0; y < m_boardHeight; ++y)
            for (uint32_t x = 0; x < m_boardWidth; ++x)
                board.At(static_cast<int32_t>(x), static_cast<int32_t>(y)) =
                    piece[size_t{y} * m_boardWidth + x];
    }
}

// Two layers of 2 by 2 give text such as "0a00;b000;", which is 10 characters, the amount
// reserved. Without a key the text is written under ".data".
void BoardEdit::SaveData()
{
    std::string text;
    text.reserve(m_layers.size() * (size_t{m_boardWidth} * m_boardHeight + 1));
    for (const Layer& layer : m_layers)
    {
        for (uint32_t y = 0; y < m_boardHeight; ++y)
            for (uint32_t x = 0; x < m_boardWidth; ++x)
                text += layer.board->At(static_cast<int32_t>(x), static_cast<int32_t>(y));
        text += ';';
    }
    // The store notifies the own link too, which reloads what was just written.
    core::Context::Get().Set(m_key + ".data", core::Value(text));
}

bool BoardEdit::CellAt(float x, float y, int32_t& column, int32_t& row) const
{
    const math::Rect& rect = GetRect();
    // The edges themselves lie outside, whatever the rounding of the cell size.
    if (m_boardWidth == 0 || m_boardHeight == 0 || !(x >= rect.left && x < rect.right) ||
        !(y >= rect.top && y < rect.bottom))
        return false;
    // A rect from left 10 to 100 with 3 columns gives a cell width of 30, so x of 40 gives (40 −
    // 10) / 30 = 1, column 1.
    const float cellWidth = rect.Width() / static_cast<float>(m_boardWidth);
    const float cellHeight = rect.Height() / static_cast<float>(m_boardHeight);
    // Tested before the conversion: a quotient that is no cell number has no integer value.
    const float fx = std::floor((x - rect.left) / cellWidth);
    const float fy = std::floor((y - rect.top) / cellHeight);
    // Guards against rounding that makes the quotient equal to the board width at the far edge.
    if (!(fx >= 0.0f && fx < static_cast<float>(m_boardWidth)) ||
        !(fy >= 0.0f && fy < static_cast<float>(m_boardHeight)))
        return false;
    column = static_cast<int32_t>(fx);
    row = static_cast<int32_t>(fy);
    return true;
}

void BoardEdit::Paint(size_t layer, int32_t column, int32_t row, char character)
{
    // Not bounds-checked: OnEvent has already checked the layer, and CellAt supplies the column
    // and row. Each cell written saves, and so reloads, every layer.
    m_layers[layer].board->At(column, row) = character;
    SaveData();
}

void BoardEdit::OnEvent(const Event& event)
{
    if (event.type == Event::Leave)
    {
        // Painting stops, so coming back in with a button held paints nothing until a new press.
        m_paintMode = None;
        return;
    }
    if (event.type != Event::Move && event.type != Event::ButtonDown &&
        event.type != Event::ButtonUp)
        return;
    int32_t column = 0;
    int32_t row = 0;
    // Events outside the grid return here, ButtonUp included, so a release outside keeps the paint
    // mode until Leave or a later release inside.
    if (!CellAt(event.x, event.y, column, row))
        return;
    const core::Context& context = core::Context::Get();
    const size_t layer = context.Get(m_key + ".layer").AsUInt();
    const std::string brushText = context.Get(m_key + ".char").AsString();
    // An empty K.char paints '\0'.
    const char brush = brushText.empty() ? '\0' : brushText[0];
    if (layer >= m_layers.size())
        return;
    if (event.type == Event::Move)
    {
        if (m_paintMode == Painting)
            Paint(layer, column, row, brush);
        else if (m_paintMode == Erasing)
            Paint(layer, column, row, kEmpty);
    }
    else if (event.type == Event::ButtonUp)
    {
        m_paintMode = None;
        SaveData();
    }
    else if (event.code == 0)
    {
        m_paintMode = Painting;
        Paint(layer, column, row, brush);
    }
    else if (event.code == 1)
    {
        m_paintMode = Erasing;
        Paint(layer, column, row, kEmpty);
    }
    else
        SaveData();
}

void BoardEdit::Draw()
{
    render::IRender& renderer = *GetRenderer();
    const math::Rect& rect = GetRect();
    renderer.FillRect(rect, m_background);
    if (m_boardWidth == 0 || m_boardHeight == 0)
        return;
    const float cellWidth = rect.Width() / static_cast<float>(m_boardWidth);
    const float cellHeight = rect.Height() / static_cast<float>(m_boardHeight);
    // Cell rectangles below are relative to the window's top-left corner.
    render::WorldMatrixScope scope(renderer, math::Matrix4::Translation(rect.left, rect.top, 0.0f));
    for (const Layer& layer : m_layers)
        for (uint32_t x = 0; x < m_boardWidth; ++x)
            for (uint32_t y = 0; y < m_boardHeight; ++y)
            {
                const auto tile = layer.tiles.find(
                    layer.board->At(static_cast<int32_t>(x), static_cast<int32_t>(y)));
                // Characters without a tile, including kEmpty unless a tilemap gives it one, leave
                // the cell showing what is under it. Later layers draw over earlier ones.
                if (tile == layer.tiles.end() || !tile->second)
                    continue;
                const float left = cellWidth * static_cast<float>(x);
                const float top = cellHeight * static_cast<float>(y);
                // Inset by 1 unit on each side, so a cell 20 wide gets a tile 18 wide.
                renderer.DrawTile(math::Rect(left + 1.0f, top + 1.0f, left + cellWidth - 1.0f,
                                             top + cellHeight - 1.0f),
                                  *tile->second);
            }
}

} // namespace gui

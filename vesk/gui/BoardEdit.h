#pragma once

#include "vesk/core/Context.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/WindowType.h"
#include "vesk/math/Color.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game
{
template <class T> class Board;
}

namespace render
{
class Tile;
}

namespace gui
{

// A board of one or more layers of cell characters ("boardedit", "board_edit") painted with the
// mouse: the left button paints the brush character, the right one erases to "0". The brush is
// the context values K.layer and K.char; every layer is published as one text under K.data
// (each layer's cells row by row, then ";") and reloaded whenever that key is written, K being
// the element's "key". A cell shows its layer's tile for its character.
class BoardEdit : public ClickableWindow, public WindowType<BoardEdit>
{
public:
    enum PaintMode : int32_t
    {
        None = 0,
        Painting = 1,
        Erasing = 2,
    };

    struct Layer
    {
        std::map<char, core::ptr<render::Tile>> tiles;
        core::ptr<game::Board<char>> board;
    };

    // Reloads its editor's layers whenever the data key is written.
    class DataLink : public core::Context::Link
    {
    public:
        DataLink(const std::string& key, BoardEdit* editor);
        void OnChanged() override;

    private:
        BoardEdit* m_editor;
    };

    static constexpr const char* kTypeNames[] = {"boardedit", "board_edit"};
    using WindowType<BoardEdit>::Register;
    using WindowType<BoardEdit>::Create;

    // "board_w", "board_h", "bgcolor", "key" (which empties K.data and links it), then the
    // "layer" elements of "layers" with the tiles of their "tilemap", then the text under K.data.
    explicit BoardEdit(const TiXmlElement* element);
    // One layer of "0" cells without tiles, no key and no link; nothing is loaded.
    BoardEdit(const std::string& name, const math::Rect& rect, uint32_t boardWidth,
              uint32_t boardHeight);
    ~BoardEdit() override;

    // The text under K.data into the layers: piece i (split at ";") fills layer i when it holds
    // at least a whole board; shorter pieces and pieces beyond the last layer change nothing.
    void LoadData();
    // The layers as text under K.data.
    void SaveData();

    // The background, then every layer's tiles, 1 unit inside each cell; no level-of-detail test,
    // clip, transform or creation animation.
    void Draw() override;
    // Nothing: no children, no "on_update".
    void Update() override {}
    void OnEvent(const Event& event) override;

    uint32_t GetBoardWidth() const { return m_boardWidth; }
    uint32_t GetBoardHeight() const { return m_boardHeight; }
    size_t GetLayerCount() const { return m_layers.size(); }
    const Layer& GetLayer(size_t index) const { return m_layers.at(index); }
    char GetCell(size_t layer, int32_t x, int32_t y) const;
    int32_t GetPaintMode() const { return m_paintMode; }
    const std::string& GetKey() const { return m_key; }
    const math::Color& GetBackground() const { return m_background; }

private:
    void AddLayer(const TiXmlElement* layer);
    // The cell under the pointer; false outside the grid (a board or window without size has
    // no cells).
    bool CellAt(float x, float y, int32_t& column, int32_t& row) const;
    void Paint(size_t layer, int32_t column, int32_t row, char character);

    uint32_t m_boardWidth = 0;
    uint32_t m_boardHeight = 0;
    std::string m_key;
    core::ptr<DataLink> m_link;
    std::vector<Layer> m_layers;
    math::Color m_background{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t m_paintMode = None;
};

} // namespace gui

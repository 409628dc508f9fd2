#pragma once

#include "vesk/core/ptr.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/IVertexBuffer.h"

#include <memory>

namespace render
{

class IRender;

// A line of text laid out once by a font: two triangles per character in a vertex buffer, drawn
// with Draw as often as the owner likes. The pen starts at (0, 0) with glyph tops below it; the
// owner places the text with the world matrix.
struct TextLabel
{
    // Draws the vertices with the renderer's world matrix; one that only moves the label takes it
    // to the nearest whole pixel. The font lays each glyph on whole pixels of the label and its
    // texels are sampled one to a pixel: a label between pixels (centred text of an odd width)
    // would sample every texel on its border, where rounding drops one column of a glyph and
    // doubles the next, and a stem goes faint.
    void Draw(IRender& renderer) const;

    core::ptr<ITexture> m_texture;
    // Null only when no renderer was installed to make the buffer.
    std::unique_ptr<IVertexBuffer> m_vertices;
    // The sum of the characters' advances.
    float m_width = 0.0f;
    // The tallest glyph box among the characters.
    float m_height = 0.0f;
    // How far below the label's origin its highest glyph box begins, so that a row can centre
    // the ink rather than the line.
    float m_top = 0.0f;
};

} // namespace render

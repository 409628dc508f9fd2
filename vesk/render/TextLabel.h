#pragma once

#include "vesk/core/ptr.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/IVertexBuffer.h"

#include <memory>

namespace render
{

// A line of text laid out once by a font: two triangles per character in a vertex buffer, drawn
// with IRender::DrawVertexBuffer(m_vertices.get(), m_texture.Get()) as often as the owner likes.
// The pen starts at (0, 0) with glyph tops below it; the owner places the text with the world
// matrix.
struct TextLabel
{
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

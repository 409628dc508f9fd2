#pragma once

#include "compat/d3d8/Matrix.h"

#include <cstdint>
#include <vector>

namespace d3d8
{

// Splits a batch of quads into the runs drawn by one call each, so that Mesa's software
// rasteriser fills the quads on its rectangle path: it sees a quad's two triangles as one
// rectangle only in a draw that reaches it whole, which a draw of more than 1,023 indices is
// not (cut into pieces of an odd triangle count), nor one with a vertex outside the view (sent
// down its clipping pipeline, which regroups the triangles). So a run holds at most kMaxQuads
// quads inside the view, and a quad that touches or leaves the view is drawn alone.
class QuadRuns
{
public:
    struct Run
    {
        uint32_t first; // in quads
        uint32_t count;
    };

    static constexpr uint32_t kMaxQuads = 170; // 1,020 indices

    // vertices: four per quad, each stride bytes with the position (three floats) first; toClip
    // takes a position to clip space as the vertex program does. The runs, in drawing order,
    // replace those in runs.
    static void Split(const uint8_t* vertices, uint32_t stride, uint32_t quads,
                      const Matrix& toClip, std::vector<Run>& runs);
    // Whether every quad is a screen rectangle whose pixels fall on texel centres one for one
    // (corners in the renderer's order: left top, right top, right bottom, left bottom): the
    // rectangle path then samples the very texels the general one does, which it does not
    // where a sample falls on a texel's edge. texCoord: the offset of the first coordinate set
    // in a vertex; the view and texture sizes in pixels.
    static bool TexelsOnPixels(const uint8_t* vertices, uint32_t stride, uint32_t quads,
                               uint32_t texCoord, const Matrix& toClip, float viewWidth,
                               float viewHeight, float texWidth, float texHeight);
};

} // namespace d3d8

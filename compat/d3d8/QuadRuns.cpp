#include "compat/d3d8/QuadRuns.h"

#include <cmath>
#include <cstring>

namespace d3d8
{

namespace
{

// Well inside x, y in [-w, w]: the rasteriser's own rounding cannot take the vertex out. Depth
// is left out: the renderer's quads lie on the near plane exactly, which the rasteriser keeps,
// and a quad it does clip in depth is still drawn right, only slower.
bool InsideView(const uint8_t* vertex, const Matrix& toClip)
{
    float p[3];
    std::memcpy(p, vertex, sizeof p);
    float c[4];
    for (int j = 0; j < 4; ++j)
        c[j] =
            p[0] * toClip.m[0][j] + p[1] * toClip.m[1][j] + p[2] * toClip.m[2][j] + toClip.m[3][j];
    const float limit = c[3] * (1.0f - 1.0f / 1024.0f);
    return c[3] > 0.0f && std::fabs(c[0]) < limit && std::fabs(c[1]) < limit;
}

bool QuadInsideView(const uint8_t* quad, uint32_t stride, const Matrix& toClip)
{
    for (uint32_t corner = 0; corner < 4; ++corner)
        if (!InsideView(quad + corner * stride, toClip))
            return false;
    return true;
}

} // namespace

void QuadRuns::Split(const uint8_t* vertices, uint32_t stride, uint32_t quads, const Matrix& toClip,
                     std::vector<Run>& runs)
{
    runs.clear();
    uint32_t first = 0; // of the open run of quads inside the view
    auto close = [&](uint32_t end)
    {
        for (; first < end; first += kMaxQuads)
            runs.push_back({first, end - first < kMaxQuads ? end - first : kMaxQuads});
        first = end;
    };
    for (uint32_t quad = 0; quad < quads; ++quad)
    {
        if (QuadInsideView(vertices + static_cast<size_t>(quad) * 4 * stride, stride, toClip))
            continue;
        close(quad);
        runs.push_back({quad, 1});
        first = quad + 1;
    }
    close(quads);
}

} // namespace d3d8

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

// A corner in view pixels and texels.
struct Corner
{
    float x, y, s, t;
};

bool Near(float a, float b)
{
    return std::fabs(a - b) < 1.0f / 1024.0f;
}

bool NearWhole(float a)
{
    return Near(a, std::round(a));
}

// One texel a pixel along an axis, either way, pixel centres on texel centres: a pixel's centre
// at p + 0.5 samples s + sign * (0.5 + whole) from the corner (p, s).
bool OneForOne(float p0, float p1, float s0, float s1)
{
    if (!Near(std::fabs(s1 - s0), std::fabs(p1 - p0)))
        return false;
    return (s1 - s0) * (p1 - p0) >= 0 ? NearWhole(s0 - p0) : NearWhole(s0 + p0);
}

} // namespace

bool QuadRuns::TexelsOnPixels(const uint8_t* vertices, uint32_t stride, uint32_t quads,
                              uint32_t texCoord, const Matrix& toClip, float viewWidth,
                              float viewHeight, float texWidth, float texHeight)
{
    for (uint32_t quad = 0; quad < quads; ++quad)
    {
        Corner c[4];
        for (uint32_t i = 0; i < 4; ++i)
        {
            const uint8_t* vertex = vertices + (static_cast<size_t>(quad) * 4 + i) * stride;
            float p[3], st[2];
            std::memcpy(p, vertex, sizeof p);
            std::memcpy(st, vertex + texCoord, sizeof st);
            float clip[4];
            for (int j = 0; j < 4; ++j)
                clip[j] = p[0] * toClip.m[0][j] + p[1] * toClip.m[1][j] + p[2] * toClip.m[2][j] +
                          toClip.m[3][j];
            if (!(clip[3] > 0.0f))
                return false;
            c[i] = {(clip[0] / clip[3] + 1.0f) * viewWidth / 2,
                    (clip[1] / clip[3] + 1.0f) * viewHeight / 2, st[0] * texWidth,
                    st[1] * texHeight};
        }
        const bool rectangle = Near(c[0].y, c[1].y) && Near(c[1].x, c[2].x) &&
                               Near(c[2].y, c[3].y) && Near(c[3].x, c[0].x) &&
                               Near(c[0].t, c[1].t) && Near(c[1].s, c[2].s) &&
                               Near(c[2].t, c[3].t) && Near(c[3].s, c[0].s);
        if (!rectangle || !OneForOne(c[0].x, c[1].x, c[0].s, c[1].s) ||
            !OneForOne(c[0].y, c[3].y, c[0].t, c[3].t))
            return false;
    }
    return true;
}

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

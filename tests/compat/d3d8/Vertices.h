#pragma once

#include "compat/d3d8/Matrix.h"
#include "compat/d3d8/Types.h"

namespace test
{

// Engine vertex: position, diffuse colour, one texture coordinate set.
struct Vertex
{
    float x, y, z;
    uint32_t diffuse;
    float u, v;
};

constexpr d3d8::Fvf kVertexFormat = d3d8::Fvf::Xyz | d3d8::Fvf::Diffuse | d3d8::Fvf::Tex1;

// A world matrix that scales by (sx, sy), then moves by (x, y).
inline d3d8::Matrix MoveAndScale(float x, float y, float sx = 1, float sy = 1)
{
    d3d8::Matrix m = d3d8::Matrix::Identity();
    m.m[0][0] = sx;
    m.m[1][1] = sy;
    m.m[3][0] = x;
    m.m[3][1] = y;
    return m;
}

} // namespace test

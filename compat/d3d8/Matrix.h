#pragma once

namespace d3d8
{

// A 4x4 matrix in the row-vector layout: a point p becomes p * M, translation in the last row.
struct Matrix
{
    float m[4][4] = {};

    static Matrix Identity();
    Matrix operator*(const Matrix& other) const;
    bool operator==(const Matrix& other) const;
    bool operator!=(const Matrix& other) const { return !(*this == other); }
};

// Left-handed orthographic projection of the box [left, right] x [bottom, top] x [zNear, zFar]
// onto x, y in [-1, 1] and z in [0, 1].
Matrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear,
                              float zFar);

} // namespace d3d8

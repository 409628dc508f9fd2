/*
 * Implements the row-vector 4x4 matrix: the identity, the product, exact element-wise equality and
 * an off-centre orthographic projection.
 */
#include "compat/d3d8/Matrix.h"

namespace d3d8
{

Matrix Matrix::Identity()
{
    Matrix result;
    for (int i = 0; i < 4; ++i)
        result.m[i][i] = 1.0f;
    return result;
}

// Row times column: in a * b, a acts first on a row vector p, since (p * a) * b equals p * (a *
// b).
Matrix Matrix::operator*(const Matrix& other) const
{
    Matrix result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[row][k] * other.m[k][col];
            result.m[row][col] = sum;
        }
    return result;
}

// Exact float comparison, so 0 and -0 are equal and a NaN element never is.
bool Matrix::operator==(const Matrix& other) const
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (m[row][col] != other.m[row][col])
                return false;
    return true;
}

Matrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear,
                              float zFar)
{
    Matrix result = Matrix::Identity();
    result.m[0][0] = 2.0f / (right - left);
    result.m[1][1] = 2.0f / (top - bottom);
    result.m[2][2] = 1.0f / (zFar - zNear);
    // Example: left 0 and right 640 give scale 2/640 and offset -1, so x 0 maps to -1 and x 640 to
    // 1.
    result.m[3][0] = (left + right) / (left - right);
    result.m[3][1] = (top + bottom) / (bottom - top);
    result.m[3][2] = zNear / (zNear - zFar);
    return result;
}

} // namespace d3d8

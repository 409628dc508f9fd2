#pragma once

#include "vesk/math/Matrix4.h"
#include "vesk/math/Vec2.h"

namespace render
{

class IRender;

// Multiplies the world matrix by the matrix acting about the centre: translate to the centre,
// multiply, translate back.
void MultiplyWorldMatrixAbout(IRender& renderer, const math::Vec2& centre,
                              const math::Matrix4& matrix);

// What is drawn during its lifetime goes through one more transform: it pushes the renderer's
// world matrix and multiplies the matrix in, and pops it again on every path out. Given a centre,
// the matrix acts about that point (translate to the centre, multiply, translate back).
class WorldMatrixScope
{
public:
    WorldMatrixScope(IRender& renderer, const math::Matrix4& matrix);
    WorldMatrixScope(IRender& renderer, const math::Vec2& centre, const math::Matrix4& matrix);
    ~WorldMatrixScope();
    WorldMatrixScope(const WorldMatrixScope&) = delete;
    WorldMatrixScope& operator=(const WorldMatrixScope&) = delete;

private:
    IRender& m_renderer;
};

} // namespace render

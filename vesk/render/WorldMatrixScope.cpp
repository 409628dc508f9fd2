/*
 * Gives drawing an extra world transform for the length of a scope. The constructors push the
 * renderer's world matrix and then multiply the given matrix in, either directly or about a
 * centre, and the destructor pops it. Scopes therefore nest like a stack.
 */
#include "vesk/render/WorldMatrixScope.h"

#include "vesk/render/IRender.h"

namespace render
{

void MultiplyWorldMatrixAbout(IRender& renderer, const math::Vec2& centre,
                              const math::Matrix4& matrix)
{
    // With a centre of (0,0) both translations are identities, and the result equals a plain
    // multiply by the matrix.
    renderer.MultiplyWorldMatrix(math::Matrix4::Translation(centre.x, centre.y, 0.0f));
    renderer.MultiplyWorldMatrix(matrix);
    renderer.MultiplyWorldMatrix(math::Matrix4::Translation(-centre.x, -centre.y, 0.0f));
}

WorldMatrixScope::WorldMatrixScope(IRender& renderer, const math::Matrix4& matrix)
    : m_renderer(renderer)
{
    // The push comes before the multiply, so the destructor's pop brings back exactly the matrix
    // in effect before the scope.
    m_renderer.PushWorldMatrix();
    m_renderer.MultiplyWorldMatrix(matrix);
}

WorldMatrixScope::WorldMatrixScope(IRender& renderer, const math::Vec2& centre,
                                   const math::Matrix4& matrix)
    : m_renderer(renderer)
{
    m_renderer.PushWorldMatrix();
    MultiplyWorldMatrixAbout(m_renderer, centre, matrix);
}

WorldMatrixScope::~WorldMatrixScope()
{
    m_renderer.PopWorldMatrix();
}

} // namespace render

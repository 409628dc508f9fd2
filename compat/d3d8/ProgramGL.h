#pragma once

#include <string>

namespace d3d8
{

// The one shader program: fixed-function transform, clip planes, two texture stages and the
// alpha test, with Direct3D's pixel rules.
class ProgramGL
{
public:
    ProgramGL() = default;
    ~ProgramGL();
    ProgramGL(const ProgramGL&) = delete;
    ProgramGL& operator=(const ProgramGL&) = delete;

    // fragmentConstants defines kColorStage, kAlphaStage (ivec3[2]: op, arg1, arg2),
    // kTexCoordIndex (int[2]), kStageCount, kHasTexture (bool[2]) and kAlphaFunc. False when the
    // driver refuses the program (it logs through SDL).
    bool Build(const std::string& fragmentConstants);
    unsigned int Name() const { return m_program; }

    struct Uniforms
    {
        int world = -1, view = -1, projection = -1;
        int planes = -1, clipMask = -1, halfPixel = -1, lighting = -1;
        int alphaRef = -1;
    };
    const Uniforms& Locations() const { return m_uniforms; }

private:
    unsigned int m_program = 0;
    Uniforms m_uniforms;
};

} // namespace d3d8

#pragma once

#include <array>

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

    // False when the driver refuses the program (it logs through SDL).
    bool Build();
    unsigned int Name() const { return m_program; }

    struct Uniforms
    {
        int world = -1, view = -1, projection = -1;
        int planes = -1, clipMask = -1, halfPixel = -1, lighting = -1;
        int colorStage = -1, alphaStage = -1, texCoordIndex = -1, stageCount = -1;
        int hasTexture = -1, alphaFunc = -1, alphaRef = -1;
    };
    const Uniforms& Locations() const { return m_uniforms; }

private:
    unsigned int m_program = 0;
    Uniforms m_uniforms;
};

} // namespace d3d8

/*
 * Builds the shader program that stands in for Direct3D 8's fixed-function pipeline. The vertex
 * shader is the same for every program, while the fragment shader gets its stage setup from
 * constants that the caller puts in front of it. Build compiles both shaders, links them and lets
 * go of the shader objects. It then records the uniform locations and ties the two samplers to
 * texture units 0 and 1. Compile and link failures are logged through SDL and reported as false.
 */
#include "compat/d3d8/ProgramGL.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

namespace d3d8
{

namespace
{

// Row-vector matrices uploaded as they are read as their transposes, so M * v here is v * M there.
// After projection: y negated to keep the image top row first, Direct3D's half-pixel offset, and
// depth from [0, 1] to OpenGL's [-1, 1].
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec4 aSpecular;
layout(location = 3) in vec2 aTex0;
layout(location = 4) in vec2 aTex1;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uPlanes[4];
uniform int uClipMask;
uniform vec2 uHalfPixel;
uniform bool uLighting;
out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTex0;
out vec2 vTex1;
out float gl_ClipDistance[4];
void main()
{
    vec4 world = uWorld * vec4(aPosition, 1.0);
    for (int i = 0; i < 4; ++i)
        gl_ClipDistance[i] = ((uClipMask >> i) & 1) != 0 ? dot(uPlanes[i], world) : 1.0;
    vec4 p = uProjection * (uView * world);
    p.y = -p.y;
    p.xy += uHalfPixel * p.w;
    p.z = 2.0 * p.z - p.w;
    gl_Position = p;
    // Lit without lights: black, alpha from the vertex.
    vDiffuse = uLighting ? vec4(0.0, 0.0, 0.0, aDiffuse.a) : aDiffuse;
    vSpecular = uLighting ? vec4(0.0) : aSpecular;
    vTex0 = aTex0;
    vTex1 = aTex1;
}
)";

// The stage setup arrives as constants (see Build), so the compiler folds the cascade away.
const char* const kFragmentShader = R"(
in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vTex0;
in vec2 vTex1;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform float uAlphaRef;
uniform float uZero; // never set: 0
out vec4 fragColor;

// Known white, vDiffuse is not read: Mesa's software rasteriser then has one input less to
// step across each row, and a product with white is the same.
vec4 Diffuse()
{
    return kWhiteDiffuse ? vec4(1.0) : vDiffuse;
}

vec4 Arg(int arg, vec4 current, vec4 tex)
{
    if (arg == 0) return Diffuse();
    if (arg == 1) return current;
    if (arg == 2) return tex;
    return vSpecular;
}

vec4 Combine(int op, vec4 a1, vec4 a2, vec4 current)
{
    if (op == 1) return a1;
    if (op == 2) return a2;
    if (op == 3) return a1 * a2;
    return current;
}

bool AlphaPasses(float alpha)
{
    float a = floor(alpha * 255.0 + 0.5);
    if (kAlphaFunc == 0) return false;
    if (kAlphaFunc == 1) return a < uAlphaRef;
    if (kAlphaFunc == 2) return a == uAlphaRef;
    if (kAlphaFunc == 3) return a <= uAlphaRef;
    if (kAlphaFunc == 4) return a > uAlphaRef;
    if (kAlphaFunc == 5) return a != uAlphaRef;
    if (kAlphaFunc == 6) return a >= uAlphaRef;
    return true;
}

void main()
{
    vec4 tex[2];
    tex[0] = kHasTexture[0] ? texture(uTexture0, kTexCoordIndex[0] == 0 ? vTex0 : vTex1) : vec4(1.0);
    tex[1] = kHasTexture[1] ? texture(uTexture1, kTexCoordIndex[1] == 0 ? vTex0 : vTex1) : vec4(1.0);
    vec4 current = Diffuse();
    for (int s = 0; s < kStageCount; ++s)
    {
        ivec3 c = kColorStage[s];
        ivec3 a = kAlphaStage[s];
        vec3 rgb = Combine(c.x, Arg(c.y, current, tex[s]), Arg(c.z, current, tex[s]), current).rgb;
        float alpha = Combine(a.x, Arg(a.y, current, tex[s]), Arg(a.z, current, tex[s]), current).a;
        current = vec4(rgb, alpha);
    }
    if (!AlphaPasses(current.a))
        discard;
    // An addition keeps Mesa off its rectangle path, which it does not take for one.
    fragColor = kRectanglePath ? current : current + uZero;
}
)";

// Returns the compiled shader object, or 0 when compilation fails. On failure it first logs the
// driver's message and deletes the shader, so callers only need to test for 0.
GLuint Compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        // The log buffer is zeroed so it stays terminated even when the driver writes nothing.
        // Longer messages are cut at 1023 characters.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        SDL_LogError(SDL_LOG_CATEGORY_RENDER, "shader: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ProgramGL::~ProgramGL()
{
    // m_program stays 0 until Build creates it, so a program that was never built deletes nothing
    // here. A program whose link failed is still held and is freed here.
    if (m_program)
        glDeleteProgram(m_program);
}

bool ProgramGL::Build(const std::string& fragmentConstants)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    // GLSL needs the version line before anything else. The fragment source has none of its own,
    // so it goes ahead of the constants that the cascade reads.
    const std::string fragmentSource =
        std::string("#version 330 core\n") + fragmentConstants + kFragmentShader;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource.c_str());
    // If only one shader compiled, the other is still deleted here. Deleting 0 is ignored by
    // OpenGL.
    if (!vertex || !fragment)
    {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    // The shaders are only flagged for deletion while attached, and the linked program keeps its
    // code. Nothing else needs them after this point.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    // On link failure m_program is left set, so the destructor still frees it. Uniform locations
    // stay at -1.
    if (!ok)
    {
        char log[1024] = {};
        glGetProgramInfoLog(m_program, sizeof log, nullptr, log);
        SDL_LogError(SDL_LOG_CATEGORY_RENDER, "shader program: %s", log);
        return false;
    }
    // A uniform the compiler removed gets -1, for example uAlphaRef when kAlphaFunc is 0 or 7 and
    // the test no longer reads it. OpenGL ignores uniform calls at -1, so those uniforms can still
    // be set without checks.
    auto at = [this](const char* name) { return glGetUniformLocation(m_program, name); };
    m_uniforms.world = at("uWorld");
    m_uniforms.view = at("uView");
    m_uniforms.projection = at("uProjection");
    m_uniforms.planes = at("uPlanes");
    m_uniforms.clipMask = at("uClipMask");
    m_uniforms.halfPixel = at("uHalfPixel");
    m_uniforms.lighting = at("uLighting");
    m_uniforms.alphaRef = at("uAlphaRef");
    // glUniform acts on the program in use, so this program must be made current before the
    // sampler units are set. It stays in use when Build returns.
    glUseProgram(m_program);
    // Sampler units are fixed here once. Stage 0's texture must be bound to unit 0 and stage 1's
    // to unit 1.
    glUniform1i(at("uTexture0"), 0);
    glUniform1i(at("uTexture1"), 1);
    return true;
}

} // namespace d3d8

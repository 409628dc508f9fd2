/*
 * Turns recorded Direct3D 8 device state into OpenGL calls and draws both direct draw calls and
 * recorded batches. Apply compares the incoming state with the last applied one and resends only
 * the render states, samplers, textures, program and uniforms whose parts changed. A full pass
 * follows a failed apply, a Forget, or a change of depth-stencil presence or buffer size. Fragment
 * programs are cached under a packed key of the stage settings and vertex traits. Build makes the
 * vertex array, buffers and samplers the draws use, and LimitTo with ApplyLimit scissors drawing
 * to changed areas.
 */
#include "compat/d3d8/PipelineGL.h"

#include "compat/d3d8/Batch.h"
#include "compat/d3d8/BufferGL.h"
#include "compat/d3d8/DeviceBase.h"
#include "compat/d3d8/QuadRuns.h"
#include "compat/d3d8/TextureGL.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace d3d8
{

namespace
{

// Values above 7 clamp to the last entry, so an out-of-range comparison becomes GL_ALWAYS.
GLenum CmpGL(uint32_t value)
{
    static const GLenum table[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return table[std::min<uint32_t>(value, 7)];
}

// Values index the table in order; any value of 9 or more reads GL_ONE_MINUS_DST_COLOR.
GLenum BlendGL(uint32_t value)
{
    static const GLenum table[] = {GL_ZERO,      GL_ONE,
                                   GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                   GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    return table[std::min<uint32_t>(value, 9)];
}

// Any value above 4 clamps to GL_MAX.
GLenum BlendOpGL(uint32_t value)
{
    static const GLenum table[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN,
                                   GL_MAX};
    return table[std::min<uint32_t>(value, 4)];
}

// Any value above 7 clamps to GL_DECR_WRAP.
GLenum StencilOpGL(uint32_t value)
{
    static const GLenum table[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                   GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return table[std::min<uint32_t>(value, 7)];
}

GLenum PrimitiveGL(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::PointList:
        return GL_POINTS;
    case PrimitiveType::LineList:
        return GL_LINES;
    case PrimitiveType::LineStrip:
        return GL_LINE_STRIP;
    case PrimitiveType::TriangleList:
        return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan:
        return GL_TRIANGLE_FAN;
    }
    // Reached only for a value outside the listed kinds, which then draws as triangles.
    return GL_TRIANGLES;
}

// Every value from Linear upward filters linearly, and anything below samples the nearest texel;
// no mipmap mode is ever chosen.
GLint FilterGL(uint32_t value)
{
    return value >= static_cast<uint32_t>(TextureFilter::Linear) ? GL_LINEAR : GL_NEAREST;
}

// Mirror and Clamp map directly; every other addressing value repeats.
GLint AddressGL(uint32_t value)
{
    switch (static_cast<TextureAddress>(value))
    {
    case TextureAddress::Mirror:
        return GL_MIRRORED_REPEAT;
    case TextureAddress::Clamp:
        return GL_CLAMP_TO_EDGE;
    default:
        return GL_REPEAT;
    }
}

// Buffer-relative byte offsets travel in the pointer argument of the GL vertex and index calls.
const void* Offset(size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

// Position to clip space as the vertex program takes it: world, view, projection, then y
// negated and moved by half a pixel.
Matrix ClipTransform(const DeviceState& s, uint32_t width, uint32_t height)
{
    // Example for a 640 by 480 buffer: x moves by 1/640 clip units, which is half of the 2/640 a
    // pixel spans, and y likewise by 1/480 after the flip.
    Matrix shift = Matrix::Identity();
    shift.m[1][1] = -1.0f;
    shift.m[3][0] = 1.0f / static_cast<float>(width);
    shift.m[3][1] = 1.0f / static_cast<float>(height);
    return s.Get(TransformType::World) * s.Get(TransformType::View) *
           s.Get(TransformType::Projection) * shift;
}

const TextureGL* BoundTexture(const DeviceState& s, uint32_t stage)
{
    // Null for an empty stage or for a texture that is not a TextureGL; such a stage then counts
    // as having no texture.
    return dynamic_cast<const TextureGL*>(s.textures[stage]);
}

// The texture-stage settings a fragment program is made for, in this order per stage.
constexpr TextureStageState kProgramFields[] = {
    TextureStageState::ColorOp,      TextureStageState::ColorArg1, TextureStageState::ColorArg2,
    TextureStageState::AlphaOp,      TextureStageState::AlphaArg1, TextureStageState::AlphaArg2,
    TextureStageState::TexCoordIndex};
// Seven fields. ConstantsOf relies on their order: the colour triple at 0, the alpha triple at 3
// and TexCoordIndex last.
constexpr size_t kFieldCount = sizeof kProgramFields / sizeof kProgramFields[0];

// Everything a fragment program is built from: each stage's settings and texture, how many
// stages run, the alpha test, whether every vertex is opaque white and whether Mesa may fill
// on its rectangle path.
struct ProgramShape
{
    uint32_t fields[kStageCount][kFieldCount];
    bool has[kStageCount];
    uint32_t stages;
    uint32_t alphaFunc;
    // Diffuse is opaque white at every vertex and lighting is off.
    bool white;
    bool rectanglePath;
};

ProgramShape ShapeOf(const DeviceState& s, const PipelineGL::Vertices& vertices)
{
    // Zero-initialised, so stages stays 0 when stage 0's colour operation is Disable.
    ProgramShape shape{};
    // Lit vertices are black.
    shape.white = vertices.white && !s.Get(RenderState::Lighting);
    for (uint32_t i = 0; i < kStageCount; ++i)
    {
        for (size_t f = 0; f < kFieldCount; ++f)
            shape.fields[i][f] = s.Get(i, kProgramFields[f]);
        shape.has[i] = BoundTexture(s, i) != nullptr;
    }
    // A disabled stage ends the cascade; stage 1 runs only with a texture of its own.
    const auto disabled = static_cast<uint32_t>(TextureOp::Disable);
    // Example: stage 1 enabled but with no texture bound still gives 1 stage.
    if (s.Get(0, TextureStageState::ColorOp) != disabled)
        shape.stages = (s.Get(1, TextureStageState::ColorOp) != disabled && shape.has[1]) ? 2 : 1;
    // With the alpha test off the compare is Always, so the key does not depend on an unused
    // AlphaFunc.
    shape.alphaFunc = s.Get(RenderState::AlphaTestEnable) ? s.Get(RenderState::AlphaFunc)
                                                          : static_cast<uint32_t>(Cmp::Always);
    // Only texels copied as they are: interpolated colours, and samples between texels, come
    // out otherwise there.
    shape.rectanglePath = shape.white && shape.stages <= 1 &&
                          (!shape.has[0] || (vertices.texelsOnPixels &&
                                             s.Get(0, TextureStageState::TexCoordIndex) == 0));
    return shape;
}

// Every value is below 8: three bits each.
uint64_t KeyOf(const ProgramShape& shape)
{
    // Each value is shifted in three bits at a time, so the order of the add calls fixes the
    // layout; the bools add as 0 or 1.
    uint64_t key = 0;
    auto add = [&key](uint32_t value) { key = key << 3 | value; };
    for (uint32_t i = 0; i < kStageCount; ++i)
    {
        for (uint32_t value : shape.fields[i])
            add(value);
        add(shape.has[i]);
    }
    add(shape.stages);
    add(shape.alphaFunc);
    add(shape.white);
    add(shape.rectanglePath);
    return key;
}

// The GLSL constants that specialise the fragment program to the shape.
std::string ConstantsOf(const ProgramShape& shape)
{
    // "ivec3(op, arg1, arg2)" of a stage's colour (first = 0) or alpha (first = 3) settings.
    auto triple = [&](uint32_t i, size_t first)
    {
        return "ivec3(" + std::to_string(shape.fields[i][first]) + ", " +
               std::to_string(shape.fields[i][first + 1]) + ", " +
               std::to_string(shape.fields[i][first + 2]) + ")";
    };
    // Index of TexCoordIndex, the last field.
    const size_t texCoord = kFieldCount - 1;
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    // One line per constant, e.g. "const int kStageCount = 1;". Only stages 0 and 1 are written.
    return "const ivec3 kColorStage[2] = ivec3[2](" + triple(0, 0) + ", " + triple(1, 0) + ");\n" +
           "const ivec3 kAlphaStage[2] = ivec3[2](" + triple(0, 3) + ", " + triple(1, 3) + ");\n" +
           "const int kTexCoordIndex[2] = int[2](" + std::to_string(shape.fields[0][texCoord]) +
           ", " + std::to_string(shape.fields[1][texCoord]) + ");\n" +
           "const bool kHasTexture[2] = bool[2](" + flag(shape.has[0]) + ", " + flag(shape.has[1]) +
           ");\n" + "const int kStageCount = " + std::to_string(shape.stages) + ";\n" +
           "const int kAlphaFunc = " + std::to_string(shape.alphaFunc) + ";\n" +
           "const bool kWhiteDiffuse = " + flag(shape.white) + ";\n" +
           "const bool kRectanglePath = " + flag(shape.rectanglePath) + ";\n";
}

// Where a vertex's first texture coordinates lie: after the position and the colours it has.
uint32_t TexCoordOffset(Fvf format)
{
    // The position is three floats (12 bytes) and each colour takes 4 bytes: with diffuse only,
    // the coordinates start at 16; with diffuse and specular, at 20.
    return 12 + (Has(format, Fvf::Diffuse) ? 4 : 0) + (Has(format, Fvf::Specular) ? 4 : 0);
}

// Every vertex's diffuse colour opaque white (none given reads as that too).
bool AllWhite(const Batch& batch)
{
    if (!Has(batch.Format(), Fvf::Diffuse))
        return true;
    // Diffuse, when present, directly follows the 12-byte position, as in BindVertices' layout.
    const uint8_t* vertex = batch.Vertices().data() + 12; // after the position
    for (uint32_t i = 0; i < batch.VertexCount(); ++i, vertex += batch.Stride())
    {
        uint32_t diffuse;
        std::memcpy(&diffuse, vertex, sizeof diffuse);
        // Any channel below 255 makes the batch fail the check; memcpy avoids unaligned reads.
        if (diffuse != 0xFFFFFFFFu)
            return false;
    }
    return true;
}

} // namespace

// The program cache is emptied before the samplers, the three buffers and the vertex array are
// deleted.
PipelineGL::~PipelineGL()
{
    // A zero vertex-array name means Build never ran, so there are no GL names to delete.
    if (!m_vertexArray)
        return;
    m_programs.clear();
    glDeleteSamplers(kStageCount, m_samplers);
    const GLuint buffers[] = {m_streamBuffer, m_streamIndices, m_quadIndices};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &m_vertexArray);
}

bool PipelineGL::Build()
{
    // No other call in this file binds a vertex array, so the attribute pointers that BindVertices
    // sets land in this one.
    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_streamBuffer);
    glGenBuffers(1, &m_streamIndices);
    glGenBuffers(1, &m_quadIndices);
    // Every batch of quads draws its triangles from these.
    std::vector<uint16_t> quads;
    // Six indices per quad of four vertices, for as many vertices as a batch can hold; they are
    // uploaded once, and each draw then starts at a run's first quad.
    Batch::AppendQuadIndices(quads, Batch::kMaxVertices);
    // The copy-write target keeps the upload off the element binding of the bound vertex array.
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_quadIndices);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof quads[0]),
                 quads.data(), GL_STATIC_DRAW);
    glGenSamplers(kStageCount, m_samplers);
    // Each stage's sampler is bound to the texture unit of the same number once; ApplySamplers
    // only changes their parameters.
    for (uint32_t stage = 0; stage < kStageCount; ++stage)
        glBindSampler(stage, m_samplers[stage]);
    // Four user clip distances are enabled for the vertex program to write.
    for (int i = 0; i < 4; ++i)
        glEnable(GL_CLIP_DISTANCE0 + i);
    glFrontFace(GL_CCW);
    // Building the default program here makes a shader that does not compile fail at start rather
    // than at the first draw.
    return ProgramFor(DeviceState(), Vertices()) != nullptr;
}

bool PipelineGL::Apply(const DeviceState& state, const Vertices& vertices, bool depthStencil,
                       uint32_t width, uint32_t height)
{
    const DeviceState& last = m_applied;
    // A full apply resends everything: on the first call, after a failure or Forget, or when
    // depth-stencil presence or the buffer size changes, since these feed the depth and stencil
    // enables and the half-pixel uniform.
    const bool full = !m_valid || depthStencil != m_appliedDepthStencil ||
                      width != m_appliedWidth || height != m_appliedHeight;
    const bool renderStates = full || state.renderStates != last.renderStates;
    const bool stageStates = full || state.stageStates != last.stageStates;
    const bool textures = full || state.textures != last.textures;
    if (renderStates)
        ApplyRenderStates(state, depthStencil);
    if (stageStates)
        ApplySamplers(state);
    if (textures)
        ApplyTextures(state);
    // The program is chosen from the render and stage states, the textures and the vertex traits,
    // and its uniforms hold the transforms and clip planes, so a change to any of these goes
    // through ApplyProgram.
    if ((renderStates || stageStates || textures || vertices != m_appliedVertices ||
         state.transforms != last.transforms || state.clipPlanes != last.clipPlanes) &&
        !ApplyProgram(state, vertices, full, width, height))
    {
        // Marked invalid, so the next call resends every state.
        m_valid = false;
        return false;
    }
    if (full)
        m_appliedBuffer = 0; // vertex layout unknown
    m_applied = state;
    m_appliedVertices = vertices;
    m_appliedDepthStencil = depthStencil;
    m_appliedWidth = width;
    m_appliedHeight = height;
    m_valid = true;
    return true;
}

// Replays one direct draw call with its recorded state; if Apply fails, nothing is drawn.
void PipelineGL::Draw(const DrawCall& call, const DeviceState& state, bool depthStencil,
                      uint32_t width, uint32_t height)
{
    // The vertices of a buffer draw are not walked for the white or texel checks; a default
    // Vertices goes to Apply.
    if (!Apply(state, Vertices(), depthStencil, width, height))
        return;
    BindVertices(call);
    ++m_drawCount;
    const GLenum mode = PrimitiveGL(call.type);
    if (!call.indexed)
    {
        InEachLimit(
            [&]
            {
                glDrawArrays(mode, static_cast<GLint>(call.startVertex),
                             static_cast<GLsizei>(call.vertexCount));
            });
        return;
    }
    auto* indices = dynamic_cast<IndexBufferGL*>(call.indexBuffer);
    // Sync yields the GL buffer with the index data. It is bound after BindVertices, into the same
    // vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->Sync());
    const uint32_t size = indices->IndexSize();
    InEachLimit(
        [&]
        {
            // The byte offset is startIndex times the index size: startIndex 30 with 16-bit
            // indices starts 60 bytes in. vertexCount serves as the index count.
            glDrawElementsBaseVertex(mode, static_cast<GLsizei>(call.vertexCount),
                                     size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     Offset(static_cast<size_t>(call.startIndex) * size),
                                     static_cast<GLint>(call.baseVertexIndex));
        });
}

// Draws a recorded batch. It chooses the program from the vertex traits, uploads the vertices, and
// draws runs of quads or indexed triangles.
void PipelineGL::Draw(const Batch& batch, bool depthStencil, uint32_t width, uint32_t height)
{
    // Most batches miss most of a frame's changed areas: they are passed over before their
    // vertices are walked for the program.
    FrameRecord::Area bounds;
    if (!m_limits.empty())
    {
        bounds = FrameRecord::Bounds(batch, width, height);
        if (std::none_of(m_limits.begin(), m_limits.end(),
                         [&](const FrameRecord::Area& area) { return area.Overlaps(bounds); }))
            return;
    }
    // Null when no limits are set; otherwise the batch's bounds go to InEachLimit.
    const FrameRecord::Area* within = m_limits.empty() ? nullptr : &bounds;
    // The quad checks use the same half-pixel-shifted transform as the vertex program, so they see
    // the positions it produces.
    const Matrix toClip = ClipTransform(batch.State(), width, height);
    Vertices vertices;
    vertices.white = AllWhite(batch);
    const TextureGL* texture = BoundTexture(batch.State(), 0);
    // Only all-white quad batches with a stage-0 texture and Tex1 in their format are tested;
    // VertexCount / 4 is the quad count.
    vertices.texelsOnPixels =
        vertices.white && texture && batch.QuadsOnly() && Has(batch.Format(), Fvf::Tex1) &&
        QuadRuns::TexelsOnPixels(batch.Vertices().data(), batch.Stride(), batch.VertexCount() / 4,
                                 TexCoordOffset(batch.Format()), toClip, static_cast<float>(width),
                                 static_cast<float>(height), static_cast<float>(texture->Width()),
                                 static_cast<float>(texture->Height()));
    if (!Apply(batch.State(), vertices, depthStencil, width, height))
        return;
    // Batch vertices live in memory, so they are uploaded through the stream buffer.
    DrawCall stream;
    stream.userMemory = true;
    stream.format = batch.Format();
    stream.stride = batch.Stride();
    stream.vertices = batch.Vertices().data();
    stream.verticesSize = static_cast<uint32_t>(batch.Vertices().size());
    BindVertices(stream);
    ++m_drawCount;
    if (batch.QuadsOnly())
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndices);
        // Split fills m_quadRuns with runs of quads, and each run is drawn with one call.
        QuadRuns::Split(batch.Vertices().data(), batch.Stride(), batch.VertexCount() / 4, toClip,
                        m_quadRuns);
        InEachLimit(within,
                    [this]
                    {
                        // Example: a run of 3 quads starting at quad 10 draws 18 indices starting
                        // at byte 120 (10 * 6 * 2).
                        for (const QuadRuns::Run& run : m_quadRuns)
                            glDrawElements(
                                GL_TRIANGLES, static_cast<GLsizei>(run.count * 6),
                                GL_UNSIGNED_SHORT,
                                Offset(static_cast<size_t>(run.first) * 6 * sizeof(uint16_t)));
                    });
        return;
    }
    const uint32_t count = batch.TriangleCount() * 3;
    // Batches that are not all quads upload their own 16-bit triangle indices on every draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_streamIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint16_t)),
                 batch.Indices().data(), GL_STREAM_DRAW);
    InEachLimit(
        within, [count]
        { glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, nullptr); });
}

void PipelineGL::Forget(const ITexture* texture)
{
    // Deleting a texture unbinds it: the stage and the program chosen for it must be set anew.
    for (const ITexture* applied : m_applied.textures)
        if (applied == texture)
            m_valid = false;
}

void PipelineGL::LimitTo(const std::vector<FrameRecord::Area>& areas)
{
    // The areas are copied. With none, scissoring is turned off at once; otherwise the scissor is
    // left as it is here.
    m_limits = areas;
    if (m_limits.empty())
        ApplyLimit(nullptr);
}

void PipelineGL::ApplyLimit(const FrameRecord::Area* area)
{
    if (!area)
    {
        // m_scissorKnown false means the cache does not know GL's scissor state, so the disable is
        // sent whatever m_scissorOn says.
        if (!m_scissorKnown || m_scissorOn)
            glDisable(GL_SCISSOR_TEST);
        m_scissorKnown = true;
        m_scissorOn = false;
        return;
    }
    const FrameRecord::Area& s = m_scissor;
    // The same rectangle already in place needs no GL call.
    if (m_scissorKnown && m_scissorOn && s.left == area->left && s.top == area->top &&
        s.right == area->right && s.bottom == area->bottom)
        return;
    if (!m_scissorKnown || !m_scissorOn)
        glEnable(GL_SCISSOR_TEST);
    m_scissorKnown = true;
    m_scissorOn = true;
    m_scissor = *area;
    // The image's top row is an off-screen framebuffer's row 0 (the vertex shader negates y), a
    // window's last.
    const int bottom = m_windowRows ? static_cast<int>(m_windowRows) - area->bottom : area->top;
    glScissor(area->left, bottom, area->right - area->left, area->bottom - area->top);
}

void PipelineGL::DrawIntoWindow(uint32_t rows)
{
    // Zero rows means drawing into an off-screen framebuffer.
    m_windowRows = rows;
    // Mesa keeps a window's rows top first in memory and fills by a rule of the rows as it keeps
    // them: the clip origin turned upside down cancels the window's turn, so that rasterising and
    // filling see the very rows of an off-screen framebuffer.
    glClipControl(rows ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    // The limit's rows count from the other end now.
    m_scissorKnown = false;
    if (m_limits.empty())
        ApplyLimit(nullptr);
}

// Sends every render state each time it runs; Apply decides when it runs.
void PipelineGL::ApplyRenderStates(const DeviceState& s, bool depthStencil)
{
    // Depth testing needs both ZEnable and an attached depth-stencil buffer; the same rule holds
    // for stencil below.
    if (s.Get(RenderState::ZEnable) && depthStencil)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(s.Get(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
    glDepthFunc(CmpGL(s.Get(RenderState::ZFunc)));

    const auto cull = static_cast<Cull>(s.Get(RenderState::CullMode));
    if (cull == Cull::None)
        glDisable(GL_CULL_FACE);
    else
    {
        // Screen-clockwise triangles are counter-clockwise to OpenGL once y is negated.
        glEnable(GL_CULL_FACE);
        glCullFace(cull == Cull::CounterClockwise ? GL_BACK : GL_FRONT);
    }

    if (s.Get(RenderState::AlphaBlendEnable))
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFunc(BlendGL(s.Get(RenderState::SrcBlend)), BlendGL(s.Get(RenderState::DestBlend)));
    glBlendEquation(BlendOpGL(s.Get(RenderState::BlendOp)));

    if (s.Get(RenderState::StencilEnable) && depthStencil)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    // The reference is cut to 8 bits, the stencil depth of a DEPTH24_STENCIL8 buffer; the masks
    // are passed whole.
    glStencilFunc(CmpGL(s.Get(RenderState::StencilFunc)),
                  static_cast<GLint>(s.Get(RenderState::StencilRef) & 0xFF),
                  s.Get(RenderState::StencilMask));
    glStencilOp(StencilOpGL(s.Get(RenderState::StencilFail)),
                StencilOpGL(s.Get(RenderState::StencilZFail)),
                StencilOpGL(s.Get(RenderState::StencilPass)));
    glStencilMask(s.Get(RenderState::StencilWriteMask));

    // Each ColorWrite bit enables one channel, so a mask of 0 writes no colour.
    const uint32_t mask = s.Get(RenderState::ColorWriteEnable);
    glColorMask((mask & ColorWriteRed) != 0, (mask & ColorWriteGreen) != 0,
                (mask & ColorWriteBlue) != 0, (mask & ColorWriteAlpha) != 0);
}

void PipelineGL::ApplySamplers(const DeviceState& s)
{
    // Samplers carry a stage's filter and addressing whatever texture is bound.
    for (uint32_t stage = 0; stage < kStageCount; ++stage)
    {
        const GLuint sampler = m_samplers[stage];
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                            FilterGL(s.Get(stage, TextureStageState::MagFilter)));
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                            FilterGL(s.Get(stage, TextureStageState::MinFilter)));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S,
                            AddressGL(s.Get(stage, TextureStageState::AddressU)));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T,
                            AddressGL(s.Get(stage, TextureStageState::AddressV)));
    }
}

void PipelineGL::ApplyTextures(const DeviceState& s)
{
    for (uint32_t stage = 0; stage < kStageCount; ++stage)
    {
        // A stage without a GL texture gets texture 0 on its unit.
        const TextureGL* texture = BoundTexture(s, stage);
        glActiveTexture(GL_TEXTURE0 + stage);
        glBindTexture(GL_TEXTURE_2D, texture ? texture->Name() : 0);
    }
}

ProgramGL* PipelineGL::ProgramFor(const DeviceState& s, const Vertices& vertices)
{
    const ProgramShape shape = ShapeOf(s, vertices);
    const uint64_t key = KeyOf(shape);
    // operator[] inserts an empty entry for a new key, and a built program is reused for every
    // later shape with the same key.
    std::unique_ptr<ProgramGL>& program = m_programs[key];
    if (program)
        return program.get();
    program = std::make_unique<ProgramGL>();
    if (!program->Build(ConstantsOf(shape)))
    {
        // A failed build is erased rather than cached as null, so the same shape is built again on
        // its next request.
        m_programs.erase(key);
        return nullptr;
    }
    return program.get();
}

// Returns false only when no program can be built. Uniform uploads follow Apply's rule of sending
// only what changed.
bool PipelineGL::ApplyProgram(const DeviceState& s, const Vertices& vertices, bool full,
                              uint32_t width, uint32_t height)
{
    ProgramGL* program = ProgramFor(s, vertices);
    if (!program)
        return false;
    // Uniforms belong to a program: a program switch sends them all.
    if (program != m_program)
        full = true;
    m_program = program;
    const ProgramGL::Uniforms& u = program->Locations();
    if (full)
    {
        glUseProgram(program->Name());
        // Back-buffer sides are at most 16384 pixels: exact in a float.
        glUniform2f(u.halfPixel, 1.0f / static_cast<float>(width),
                    1.0f / static_cast<float>(height));
    }
    if (full || s.transforms != m_applied.transforms)
    {
        // Matrices go as laid out in memory, the rows of the row-vector layout, untransposed.
        glUniformMatrix4fv(u.world, 1, GL_FALSE, &s.Get(TransformType::World).m[0][0]);
        glUniformMatrix4fv(u.view, 1, GL_FALSE, &s.Get(TransformType::View).m[0][0]);
        glUniformMatrix4fv(u.projection, 1, GL_FALSE, &s.Get(TransformType::Projection).m[0][0]);
    }
    if (full || s.clipPlanes != m_applied.clipPlanes)
        glUniform4fv(u.planes, kClipPlaneCount, &s.clipPlanes[0].a);
    if (full || s.renderStates != m_applied.renderStates)
    {
        glUniform1i(u.clipMask, static_cast<GLint>(s.Get(RenderState::ClipPlaneEnable)));
        glUniform1i(u.lighting, s.Get(RenderState::Lighting) ? 1 : 0);
        // AlphaRef goes as its raw integer value in float form.
        glUniform1f(u.alphaRef, static_cast<float>(s.Get(RenderState::AlphaRef)));
    }
    return true;
}

void PipelineGL::BindVertices(const DrawCall& call)
{
    GLuint buffer = m_streamBuffer;
    // Caller memory is copied into the stream buffer on each draw. The buffer keeps its name, so
    // the cached attribute pointers below still hold.
    if (call.userMemory)
    {
        glBindBuffer(GL_ARRAY_BUFFER, m_streamBuffer);
        glBufferData(GL_ARRAY_BUFFER, call.verticesSize, call.vertices, GL_STREAM_DRAW);
    }
    else
        buffer = dynamic_cast<VertexBufferGL*>(call.stream)->Sync();
    // The attribute pointers stay with the vertex array until buffer, layout or stride change.
    const auto format = static_cast<uint32_t>(call.format);
    // Example: two user-memory batches with the same format and stride skip all attribute setup
    // after the first.
    if (buffer == m_appliedBuffer && format == m_appliedFormat && call.stride == m_appliedStride)
        return;
    m_appliedBuffer = buffer;
    m_appliedFormat = format;
    m_appliedStride = call.stride;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);

    const GLsizei stride = static_cast<GLsizei>(call.stride);
    size_t offset = 0;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offset));
    offset += 12;
    auto colour = [&](GLuint index, Fvf flag, float fallback)
    {
        if (Has(call.format, flag))
        {
            glEnableVertexAttribArray(index);
            // Size GL_BGRA reads an 0xAARRGGBB colour's little-endian bytes B, G, R, A as RGBA,
            // normalised to 0..1.
            glVertexAttribPointer(index, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  Offset(offset));
            offset += 4;
        }
        else
        {
            glDisableVertexAttribArray(index);
            // A disabled attribute reads this constant: a missing diffuse gives opaque white, and
            // a missing specular gives black with zero alpha.
            glVertexAttrib4f(index, fallback, fallback, fallback, fallback);
        }
    };
    colour(1, Fvf::Diffuse, 1.0f); // no diffuse colour: opaque white
    colour(2, Fvf::Specular, 0.0f);
    // Two sets when Tex2 is in the format, otherwise one with Tex1, otherwise none.
    const int sets = Has(call.format, Fvf::Tex2) ? 2 : Has(call.format, Fvf::Tex1) ? 1 : 0;
    for (int set = 0; set < 2; ++set)
    {
        const GLuint index = 3 + static_cast<GLuint>(set);
        if (set < sets)
        {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, 2, GL_FLOAT, GL_FALSE, stride, Offset(offset));
            // Each set is two floats: with diffuse only, set 0 starts at 16 and set 1 at 24.
            offset += 8;
        }
        else
        {
            glDisableVertexAttribArray(index);
            // Missing coordinates read as (0, 0) with w 1.
            glVertexAttrib4f(index, 0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
}

} // namespace d3d8

#include "compat/d3d8/DeviceGL.h"

#include "compat/d3d8/BufferGL.h"
#include "compat/d3d8/Formats.h"
#include "compat/d3d8/TextureGL.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace d3d8
{

namespace
{

GLenum CmpGL(uint32_t value)
{
    static const GLenum table[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return table[std::min<uint32_t>(value, 7)];
}

GLenum BlendGL(uint32_t value)
{
    static const GLenum table[] = {GL_ZERO,      GL_ONE,
                                   GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                   GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    return table[std::min<uint32_t>(value, 9)];
}

GLenum BlendOpGL(uint32_t value)
{
    static const GLenum table[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN,
                                   GL_MAX};
    return table[std::min<uint32_t>(value, 4)];
}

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
    return GL_TRIANGLES;
}

GLint FilterGL(uint32_t value)
{
    return value >= static_cast<uint32_t>(TextureFilter::Linear) ? GL_LINEAR : GL_NEAREST;
}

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

const void* Offset(size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

std::unique_ptr<DeviceGL> DeviceGL::Create(const PresentParameters& params)
{
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0 ||
        params.backBufferWidth > 16384 || params.backBufferHeight > 16384)
        return nullptr;
    std::unique_ptr<DeviceGL> device(new DeviceGL(params));
    if (!device->Open())
        return nullptr;
    return device;
}

DeviceGL::DeviceGL(const PresentParameters& params) : DeviceBase(params) {}

bool DeviceGL::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    m_videoStarted = true;
    const PresentParameters& params = Params();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = params.deviceWindow;
    if (!m_window)
    {
        m_window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    static_cast<int>(params.backBufferWidth),
                                    static_cast<int>(params.backBufferHeight),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        m_ownsWindow = true;
        if (!m_window)
            return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context || SDL_GL_MakeCurrent(m_window, m_context) != 0 ||
        !(m_program = std::make_unique<ProgramGL>())->Build())
        return false;
    SDL_GL_SetSwapInterval(0);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_streamBuffer);
    glGenSamplers(kStageCount, m_samplers);
    for (int i = 0; i < 4; ++i)
        glEnable(GL_CLIP_DISTANCE0 + i);
    glFrontFace(GL_CCW);
    if (!MakeBackBuffer(params.backBufferWidth, params.backBufferHeight))
        return false;
    ApplyPresentation();
    return true;
}

DeviceGL::~DeviceGL()
{
    // Resources still alive stop touching OpenGL from here on.
    Link()->owner = nullptr;
    if (m_cursor)
        SDL_FreeCursor(m_cursor);
    if (m_context)
    {
        FreeBackBuffer();
        glDeleteSamplers(kStageCount, m_samplers);
        glDeleteBuffers(1, &m_streamBuffer);
        glDeleteVertexArrays(1, &m_vertexArray);
        m_program.reset();
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_ownsWindow && m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DeviceGL::MakeBackBuffer(uint32_t width, uint32_t height)
{
    FreeBackBuffer();
    m_width = width;
    m_height = height;
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              m_depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    return Clear(ClearFlags::Target | ClearFlags::ZBuffer | ClearFlags::Stencil, 0xFF000000u, 1.0f,
                 0) == Result::Ok;
}

void DeviceGL::FreeBackBuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_colorBuffer);
    glDeleteRenderbuffers(1, &m_depthBuffer);
    m_framebuffer = m_colorBuffer = m_depthBuffer = 0;
}

void DeviceGL::ApplyPresentation()
{
    if (m_ownsWindow)
        return;
    // Full screen is the desktop's own mode with the back buffer scaled into it.
    const bool fullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (fullscreen == Params().windowed)
        SDL_SetWindowFullscreen(m_window, Params().windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Result DeviceGL::GetDeviceCaps(Caps& caps) const
{
    caps.maxTextureWidth = caps.maxTextureHeight = static_cast<uint32_t>(m_maxTextureSize);
    caps.maxTextureBlendStages = caps.maxSimultaneousTextures = kStageCount;
    caps.maxUserClipPlanes = kClipPlaneCount;
    caps.maxStreams = 1;
    caps.maxVertexIndex = 0xFFFFFFFFu;
    caps.maxPrimitiveCount = 0x100000u;
    return Result::Ok;
}

Result DeviceGL::Reset(const PresentParameters& params)
{
    if (params.backBufferWidth == 0 || params.backBufferHeight == 0 ||
        params.backBufferWidth > 16384 || params.backBufferHeight > 16384 ||
        (params.deviceWindow && params.deviceWindow != m_window))
        return Result::InvalidCall;
    PresentParameters kept = params;
    kept.deviceWindow = m_ownsWindow ? nullptr : m_window;
    ResetState(kept);
    if ((params.backBufferWidth != m_width || params.backBufferHeight != m_height) &&
        !MakeBackBuffer(params.backBufferWidth, params.backBufferHeight))
        return Result::Fail;
    ApplyPresentation();
    return Result::Ok;
}

Result DeviceGL::Present()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (width > 0 && height > 0)
    {
        // Letterboxed at the back buffer's aspect; source row 0 (the top) goes to the window top.
        const double scale =
            std::min(static_cast<double>(width) / m_width, static_cast<double>(height) / m_height);
        const int w = static_cast<int>(m_width * scale), h = static_cast<int>(m_height * scale);
        const int x = (width - w) / 2, y = (height - h) / 2;
        const bool exact = w == static_cast<int>(m_width) && h == static_cast<int>(m_height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glBlitFramebuffer(0, 0, static_cast<GLint>(m_width), static_cast<GLint>(m_height), x, y + h,
                          x + w, y, GL_COLOR_BUFFER_BIT, exact ? GL_NEAREST : GL_LINEAR);
    }
    SDL_GL_SwapWindow(m_window);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return Result::Ok;
}

Result DeviceGL::Clear(ClearFlags flags, uint32_t color, float z, uint32_t stencil)
{
    GLbitfield bits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glDisable(GL_SCISSOR_TEST);
    if (Has(flags, ClearFlags::Target))
    {
        bits |= GL_COLOR_BUFFER_BIT;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f,
                     (color & 0xFF) / 255.0f, (color >> 24) / 255.0f);
    }
    if (Has(flags, ClearFlags::ZBuffer))
    {
        bits |= GL_DEPTH_BUFFER_BIT;
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
    }
    if (Has(flags, ClearFlags::Stencil))
    {
        bits |= GL_STENCIL_BUFFER_BIT;
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(stencil & 0xFF));
    }
    if (bits == 0)
        return Result::InvalidCall;
    glClear(bits);
    return Result::Ok;
}

std::unique_ptr<IVertexBuffer> DeviceGL::CreateVertexBuffer(uint32_t length, Usage usage,
                                                            Fvf format, Pool pool)
{
    if (length == 0 || length > (256u << 20))
        return nullptr;
    return std::make_unique<VertexBufferGL>(Link(), length, usage, format, pool);
}

std::unique_ptr<IIndexBuffer> DeviceGL::CreateIndexBuffer(uint32_t length, Usage usage,
                                                          Format format, Pool pool)
{
    if (length == 0 || length > (256u << 20) ||
        (format != Format::Index16 && format != Format::Index32))
        return nullptr;
    return std::make_unique<IndexBufferGL>(Link(), length, usage, format, pool);
}

std::unique_ptr<ITexture> DeviceGL::CreateTexture(uint32_t width, uint32_t height,
                                                  uint32_t /*levels*/, Usage usage, Format format,
                                                  Pool pool)
{
    const uint32_t max = static_cast<uint32_t>(m_maxTextureSize);
    if (width == 0 || height == 0 || width > max || height > max || !IsTextureFormat(format))
        return nullptr;
    return std::make_unique<TextureGL>(Link(), width, height, format, usage, pool);
}

Result DeviceGL::SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, ISurface* image)
{
    SurfaceDesc desc;
    if (!image || image->GetDesc(desc) != Result::Ok || desc.format != Format::A8R8G8B8 ||
        hotSpotX >= desc.width || hotSpotY >= desc.height)
        return Result::InvalidCall;
    LockedRect locked;
    if (image->LockRect(locked, nullptr, Lock::ReadOnly) != Result::Ok)
        return Result::InvalidCall;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        locked.bits, static_cast<int>(desc.width), static_cast<int>(desc.height), 32, locked.pitch,
        SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* cursor = surface ? SDL_CreateColorCursor(surface, static_cast<int>(hotSpotX),
                                                         static_cast<int>(hotSpotY))
                                 : nullptr;
    SDL_FreeSurface(surface);
    image->UnlockRect();
    if (!cursor)
        return Result::Fail;
    SDL_SetCursor(cursor);
    if (m_cursor)
        SDL_FreeCursor(m_cursor);
    m_cursor = cursor;
    return Result::Ok;
}

bool DeviceGL::ShowCursor(bool show)
{
    const bool was = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    return was;
}

std::vector<uint32_t> DeviceGL::ReadBackBuffer()
{
    std::vector<uint32_t> pixels(static_cast<size_t>(m_width) * m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Framebuffer row 0 holds the image's top row (the vertex shader negates y).
    glReadPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    return pixels;
}

void DeviceGL::ApplyStates()
{
    const DeviceState& s = State();
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glDisable(GL_SCISSOR_TEST);

    if (s.Get(RenderState::ZEnable) && Params().enableAutoDepthStencil)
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

    if (s.Get(RenderState::StencilEnable) && Params().enableAutoDepthStencil)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    glStencilFunc(CmpGL(s.Get(RenderState::StencilFunc)),
                  static_cast<GLint>(s.Get(RenderState::StencilRef) & 0xFF),
                  s.Get(RenderState::StencilMask));
    glStencilOp(StencilOpGL(s.Get(RenderState::StencilFail)),
                StencilOpGL(s.Get(RenderState::StencilZFail)),
                StencilOpGL(s.Get(RenderState::StencilPass)));
    glStencilMask(s.Get(RenderState::StencilWriteMask));

    const uint32_t mask = s.Get(RenderState::ColorWriteEnable);
    glColorMask((mask & ColorWriteRed) != 0, (mask & ColorWriteGreen) != 0,
                (mask & ColorWriteBlue) != 0, (mask & ColorWriteAlpha) != 0);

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
        glActiveTexture(GL_TEXTURE0 + stage);
        glBindSampler(stage, sampler);
        const auto* texture = dynamic_cast<const TextureGL*>(s.textures[stage]);
        glBindTexture(GL_TEXTURE_2D, texture ? texture->Name() : 0);
    }
    ApplyUniforms();
}

void DeviceGL::ApplyUniforms()
{
    const DeviceState& s = State();
    const ProgramGL::Uniforms& u = m_program->Locations();
    glUseProgram(m_program->Name());
    glUniformMatrix4fv(u.world, 1, GL_FALSE, &s.Get(TransformType::World).m[0][0]);
    glUniformMatrix4fv(u.view, 1, GL_FALSE, &s.Get(TransformType::View).m[0][0]);
    glUniformMatrix4fv(u.projection, 1, GL_FALSE, &s.Get(TransformType::Projection).m[0][0]);
    glUniform4fv(u.planes, kClipPlaneCount, &s.clipPlanes[0].a);
    glUniform1i(u.clipMask, static_cast<GLint>(s.Get(RenderState::ClipPlaneEnable)));
    glUniform2f(u.halfPixel, 1.0f / m_width, 1.0f / m_height);
    glUniform1i(u.lighting, s.Get(RenderState::Lighting) ? 1 : 0);

    GLint color[kStageCount * 3], alpha[kStageCount * 3], coords[kStageCount], has[kStageCount];
    for (uint32_t stage = 0; stage < kStageCount; ++stage)
    {
        color[stage * 3] = static_cast<GLint>(s.Get(stage, TextureStageState::ColorOp));
        color[stage * 3 + 1] = static_cast<GLint>(s.Get(stage, TextureStageState::ColorArg1));
        color[stage * 3 + 2] = static_cast<GLint>(s.Get(stage, TextureStageState::ColorArg2));
        alpha[stage * 3] = static_cast<GLint>(s.Get(stage, TextureStageState::AlphaOp));
        alpha[stage * 3 + 1] = static_cast<GLint>(s.Get(stage, TextureStageState::AlphaArg1));
        alpha[stage * 3 + 2] = static_cast<GLint>(s.Get(stage, TextureStageState::AlphaArg2));
        coords[stage] = static_cast<GLint>(s.Get(stage, TextureStageState::TexCoordIndex));
        has[stage] = dynamic_cast<const TextureGL*>(s.textures[stage]) != nullptr;
    }
    // A disabled stage ends the cascade; stage 1 runs only with a texture of its own.
    const auto disabled = static_cast<uint32_t>(TextureOp::Disable);
    GLint stages = 0;
    if (s.Get(0, TextureStageState::ColorOp) != disabled)
        stages = (s.Get(1, TextureStageState::ColorOp) != disabled && has[1]) ? 2 : 1;
    glUniform3iv(u.colorStage, kStageCount, color);
    glUniform3iv(u.alphaStage, kStageCount, alpha);
    glUniform1iv(u.texCoordIndex, kStageCount, coords);
    glUniform1iv(u.hasTexture, kStageCount, has);
    glUniform1i(u.stageCount, stages);
    const bool alphaTest = s.Get(RenderState::AlphaTestEnable) != 0;
    glUniform1i(u.alphaFunc, alphaTest ? static_cast<GLint>(s.Get(RenderState::AlphaFunc))
                                       : static_cast<GLint>(Cmp::Always));
    glUniform1f(u.alphaRef, static_cast<float>(s.Get(RenderState::AlphaRef)));
}

void DeviceGL::BindVertices(const DrawCall& call)
{
    glBindVertexArray(m_vertexArray);
    if (call.userMemory)
    {
        glBindBuffer(GL_ARRAY_BUFFER, m_streamBuffer);
        glBufferData(GL_ARRAY_BUFFER, call.verticesSize, call.vertices, GL_STREAM_DRAW);
    }
    else
        glBindBuffer(GL_ARRAY_BUFFER, dynamic_cast<VertexBufferGL*>(call.stream)->Name());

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
            glVertexAttribPointer(index, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  Offset(offset));
            offset += 4;
        }
        else
        {
            glDisableVertexAttribArray(index);
            glVertexAttrib4f(index, fallback, fallback, fallback, fallback);
        }
    };
    colour(1, Fvf::Diffuse, 1.0f); // no diffuse colour: opaque white
    colour(2, Fvf::Specular, 0.0f);
    const int sets = Has(call.format, Fvf::Tex2) ? 2 : Has(call.format, Fvf::Tex1) ? 1 : 0;
    for (int set = 0; set < 2; ++set)
    {
        const GLuint index = 3 + static_cast<GLuint>(set);
        if (set < sets)
        {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, 2, GL_FLOAT, GL_FALSE, stride, Offset(offset));
            offset += 8;
        }
        else
        {
            glDisableVertexAttribArray(index);
            glVertexAttrib4f(index, 0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
}

void DeviceGL::DoDraw(const DrawCall& call)
{
    // Buffers of another device cannot be drawn here.
    if ((!call.userMemory && !dynamic_cast<VertexBufferGL*>(call.stream)) ||
        (call.indexed && !dynamic_cast<IndexBufferGL*>(call.indexBuffer)))
        return;
    ApplyStates();
    BindVertices(call);
    const GLenum mode = PrimitiveGL(call.type);
    if (!call.indexed)
    {
        glDrawArrays(mode, static_cast<GLint>(call.startVertex),
                     static_cast<GLsizei>(call.vertexCount));
        return;
    }
    auto* indices = static_cast<IndexBufferGL*>(call.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->Name());
    const uint32_t size = indices->IndexSize();
    glDrawElementsBaseVertex(mode, static_cast<GLsizei>(call.vertexCount),
                             size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             Offset(static_cast<size_t>(call.startIndex) * size),
                             static_cast<GLint>(call.baseVertexIndex));
}

} // namespace d3d8

/*
 * Records every call on the renderer interface as a RenderCall stamped with a copy of the tracked
 * state. Each override goes through Record, which appends the entry, copies m_state and tells
 * m_onCall. The override then fills its arguments into the returned entry and updates m_state and
 * the matrix, clip, override and opacity stacks. Names, Calls, Draws, Count and Last only read
 * m_calls. Textures are FakeTexture objects sized from the image header that stb_image finds.
 * Vertex and index buffers are fakes whose entries in use are copied into the call at draw time.
 */
#include "tests/support/RecordingRender.h"

#include "tests/support/FakeIndexBuffer.h"
#include "tests/support/FakeTexture.h"
#include "vesk/io/IStream.h"
#include "vesk/render/Tile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <stdexcept>

namespace test
{

namespace
{
// IsDraw, and through it Draws, treats only these names as drawing. A new drawing override must be
// listed here or Draws will skip it.
const char* const kDrawNames[] = {
    "FillRect",     "DrawTexture",         "DrawTile",         "FillQuad",   "DrawTextureQuad",
    "DrawTileQuad", "DrawDualTextureQuad", "DrawVertexBuffer", "DrawIndexed"};

// Only fake buffers can be read back. For any other vertex buffer, the call keeps an empty
// vertexData.
void CopyVertices(RenderCall& call, render::IVertexBuffer* vertices)
{
    if (auto* fake = dynamic_cast<FakeVertexBuffer*>(vertices))
        call.vertexData = fake->InUse();
}
} // namespace

bool RenderCall::IsDraw() const
{
    // Matches by name, so queries, state changes and resource creation never count as draws.
    return std::find(std::begin(kDrawNames), std::end(kDrawNames), name) != std::end(kDrawNames);
}

math::Color RenderCall::EffectiveColor() const
{
    // A colour override replaces all four channels, then an alpha override replaces alpha alone.
    // For example, color (1,0,0,1) with only an alpha override of 0.5 gives (1,0,0,0.5).
    math::Color result = color;
    if (state.colorOverride)
        result = state.overrideColor;
    if (state.alphaOverride)
        result.a = state.overrideColor.a;
    return result;
}

// With InFacade, the facade is destroyed first, so the recorder goes into a fresh render::Render
// instead of one an earlier test set up.
RecordingRender::RecordingRender(Install install) : m_installed(install == Install::InFacade)
{
    if (m_installed)
    {
        render::Render::Destroy();
        render::Render::Get().SetImplementation(this);
    }
}

RecordingRender::~RecordingRender()
{
    // Destroying the facade again keeps it from outliving the recorder it points to.
    if (m_installed)
        render::Render::Destroy();
}

std::vector<std::string> RecordingRender::Names(bool withQueries) const
{
    std::vector<std::string> names;
    for (const RenderCall& call : m_calls)
        if (withQueries || !call.query)
            names.push_back(call.name);
    return names;
}

std::vector<RenderCall> RecordingRender::Calls(const std::string& name) const
{
    std::vector<RenderCall> calls;
    for (const RenderCall& call : m_calls)
        if (call.name == name)
            calls.push_back(call);
    return calls;
}

std::vector<RenderCall> RecordingRender::Draws() const
{
    std::vector<RenderCall> calls;
    for (const RenderCall& call : m_calls)
        if (call.IsDraw())
            calls.push_back(call);
    return calls;
}

int RecordingRender::Count(const std::string& name) const
{
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(),
                                          [&](const RenderCall& c) { return c.name == name; }));
}

const RenderCall& RecordingRender::Last(const std::string& name) const
{
    // Searching from the end makes the latest call of that name win.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->name == name)
            return *it;
    throw std::logic_error("no recorded call " + name);
}

RenderCall& RecordingRender::Record(const char* name, bool query)
{
    // The returned reference points into m_calls and stays valid only until the next Record grows
    // the vector, so callers fill it at once.
    RenderCall& call = m_calls.emplace_back();
    call.name = name;
    call.query = query;
    // The state is copied before the caller changes m_state, so each entry holds the state in
    // force before its own effect.
    call.state = m_state;
    // The entry is already in m_calls when the hook runs, so a hook that reads Calls sees this
    // call.
    if (m_onCall)
        m_onCall(call.name);
    return call;
}

bool RecordingRender::Init(int width, int height, int bpp, bool fullscreen)
{
    RenderCall& call = Record("Init");
    call.width = width;
    call.height = height;
    call.bpp = bpp;
    call.fullscreen = fullscreen;
    // Returns m_initResult so a test can make Init fail.
    return m_initResult;
}

void RecordingRender::ResetDevice()
{
    Record("ResetDevice");
}

bool RecordingRender::SetMode(int width, int height, int bpp, bool fullscreen)
{
    RenderCall& call = Record("SetMode");
    call.width = width;
    call.height = height;
    call.bpp = bpp;
    call.fullscreen = fullscreen;
    return true;
}

bool RecordingRender::Resize(int width, int height)
{
    RenderCall& call = Record("Resize");
    call.width = width;
    call.height = height;
    return true;
}

bool RecordingRender::SetFullscreen(bool fullscreen)
{
    Record("SetFullscreen").fullscreen = fullscreen;
    return true;
}

void RecordingRender::BeginFrame()
{
    Record("BeginFrame");
    // With m_skipFrames set, no frame opens and the blend mode and filter are left alone.
    // Otherwise each frame starts from alpha blending and point filtering.
    m_state.inFrame = !m_skipFrames;
    if (m_state.inFrame)
    {
        m_state.blendMode = render::BlendMode::Alpha;
        m_state.textureFilter = render::TextureFilter::Point;
    }
}

void RecordingRender::EndFrame()
{
    Record("EndFrame");
    m_state.inFrame = false;
}

void RecordingRender::Clear()
{
    Record("Clear");
}

void RecordingRender::ForceReset()
{
    Record("ForceReset");
}

bool RecordingRender::IsInFrame()
{
    Record("IsInFrame", true);
    return m_state.inFrame;
}

void RecordingRender::Flush()
{
    Record("Flush");
}

void RecordingRender::SetTextureMode(int bytesPerPixel)
{
    Record("SetTextureMode").value = bytesPerPixel;
    // CreateTexture reads this value: 2 gives 2-byte textures, and any other value gives 4-byte
    // textures.
    m_textureMode = bytesPerPixel;
}

void RecordingRender::SetViewSize(float width, float height)
{
    Record("SetViewSize").size = {width, height};
    // Both matrices are reset before the clip is applied, so the clip covers the whole view
    // untransformed. For example, 800x600 gives a clip from (0,0) to (800,600).
    m_state.world = math::Matrix4::Identity;
    m_state.view = math::Matrix4::Identity;
    ApplyClip(math::Rect(0.0f, 0.0f, width, height));
}

void RecordingRender::PushWorldMatrix()
{
    Record("PushWorldMatrix");
    m_worldStack.push_back(m_state.world);
}

void RecordingRender::PopWorldMatrix()
{
    Record("PopWorldMatrix");
    // Popping an empty stack records the call but leaves the matrix unchanged.
    if (m_worldStack.empty())
        return;
    m_state.world = m_worldStack.back();
    m_worldStack.pop_back();
}

void RecordingRender::SetWorldMatrix(const math::Matrix4& matrix)
{
    Record("SetWorldMatrix").matrix = matrix;
    m_state.world = matrix;
}

void RecordingRender::MultiplyWorldMatrix(const math::Matrix4& matrix)
{
    Record("MultiplyWorldMatrix").matrix = matrix;
    // The given matrix multiplies on the right of the current one.
    m_state.world = m_state.world * matrix;
}

math::Matrix4 RecordingRender::GetWorldMatrix()
{
    Record("GetWorldMatrix", true);
    return m_state.world;
}

void RecordingRender::PushViewMatrix()
{
    Record("PushViewMatrix");
    m_viewStack.push_back(m_state.view);
}

void RecordingRender::PopViewMatrix()
{
    Record("PopViewMatrix");
    if (m_viewStack.empty())
        return;
    m_state.view = m_viewStack.back();
    m_viewStack.pop_back();
}

void RecordingRender::SetViewMatrix(const math::Matrix4& matrix)
{
    Record("SetViewMatrix").matrix = matrix;
    m_state.view = matrix;
}

void RecordingRender::MultiplyViewMatrix(const math::Matrix4& matrix)
{
    Record("MultiplyViewMatrix").matrix = matrix;
    m_state.view = m_state.view * matrix;
}

math::Matrix4 RecordingRender::GetViewMatrix()
{
    Record("GetViewMatrix", true);
    return m_state.view;
}

core::ptr<render::ITexture> RecordingRender::CreateTexture(const core::ptr<io::IStream>& stream)
{
    RenderCall& call = Record("CreateTexture");
    // A failing or empty stream records the name when there is one and returns an empty handle.
    if (!stream || m_failTextures)
    {
        if (stream)
            call.text = stream->Name();
        return {};
    }
    call.text = stream->Name();
    // The buffer is sized to the stream's Size, then cut down to what Read returns, so a short
    // read keeps only the bytes delivered.
    std::string bytes(stream->Size(), '\0');
    bytes.resize(stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    int width = 0;
    int height = 0;
    int channels = 0;
    // Only the image header is examined, since stbi_info gives the size without decoding pixels.
    // Empty or unrecognised data gives an empty handle, with the name still recorded.
    if (bytes.empty() ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &width, &height, &channels))
        return {};
    auto texture =
        core::make_ptr<FakeTexture>(width, height, call.text, m_textureMode == 2 ? 2 : 4);
    // The call keeps a raw pointer; the returned handle owns the texture.
    call.texture = texture.Get();
    return texture;
}

core::ptr<render::ITexture> RecordingRender::CreateEmptyTexture(int width, int height)
{
    RenderCall& call = Record("CreateEmptyTexture");
    call.width = width;
    call.height = height;
    auto texture = core::make_ptr<FakeTexture>(width, height);
    call.texture = texture.Get();
    return texture;
}

void RecordingRender::SetBlendMode(render::BlendMode mode)
{
    Record("SetBlendMode").value = static_cast<int>(mode);
    m_state.blendMode = mode;
}

void RecordingRender::SetTextureFilter(render::TextureFilter filter)
{
    Record("SetTextureFilter").value = static_cast<int>(filter);
    m_state.textureFilter = filter;
}

render::BlendMode RecordingRender::GetBlendMode()
{
    Record("GetBlendMode", true);
    return m_state.blendMode;
}

render::TextureFilter RecordingRender::GetTextureFilter()
{
    Record("GetTextureFilter", true);
    return m_state.textureFilter;
}

void RecordingRender::ApplyClip(const math::Rect& rect)
{
    m_state.clipEnabled = true;
    // The clip is stored in world-transformed coordinates, but the view matrix is not applied. For
    // example, a world translation of (10,5) on rect (0,0,100,50) gives clip (10,5,110,55).
    m_state.clipRect =
        math::Rect::FromCorners(m_state.world.TransformPoint2({rect.left, rect.top}),
                                m_state.world.TransformPoint2({rect.right, rect.bottom}));
}

void RecordingRender::SetClipRect(const math::Rect& rect)
{
    Record("SetClipRect").rect = rect;
    // The recorded rect is the one given, while m_state holds the transformed rectangle.
    ApplyClip(rect);
}

void RecordingRender::DisableClip()
{
    Record("DisableClip");
    m_state.clipEnabled = false;
}

math::Rect RecordingRender::GetClipRect()
{
    Record("GetClipRect", true);
    return m_state.clipRect;
}

void RecordingRender::PushClipRect()
{
    Record("PushClipRect");
    // Only the rectangle is saved; the enabled flag is not.
    m_clipStack.push_back(m_state.clipRect);
}

void RecordingRender::PopClipRect()
{
    Record("PopClipRect");
    if (m_clipStack.empty())
        return;
    m_state.clipRect = m_clipStack.back();
    // Popping restores the saved rectangle and turns clipping on, even if clipping was off when
    // pushed.
    m_state.clipEnabled = true;
    m_clipStack.pop_back();
}

void RecordingRender::EnableStencilTest()
{
    Record("EnableStencilTest");
    m_state.stencilTest = true;
}

void RecordingRender::DisableStencilTest()
{
    Record("DisableStencilTest");
    m_state.stencilTest = false;
}

void RecordingRender::ClearStencil()
{
    Record("ClearStencil");
}

void RecordingRender::BeginStencilWrite()
{
    Record("BeginStencilWrite");
    m_state.stencilWrite = true;
}

void RecordingRender::EndStencilWrite()
{
    Record("EndStencilWrite");
    m_state.stencilWrite = false;
}

void RecordingRender::FillRect(const math::Rect& target, const math::Color& color)
{
    RenderCall& call = Record("FillRect");
    call.rect = target;
    call.color = color;
}

void RecordingRender::DrawTexture(const math::Rect& target, const math::Color& color,
                                  render::ITexture* texture, const math::Rect& uv)
{
    RenderCall& call = Record("DrawTexture");
    call.rect = target;
    call.color = color;
    call.texture = texture;
    call.uv = uv;
}

void RecordingRender::DrawTile(const math::Rect& target, const render::Tile& tile)
{
    RenderCall& call = Record("DrawTile");
    call.rect = target;
    // A tile draw records the tile's own colour, texture and uv in the same fields DrawTexture
    // uses.
    call.color = tile.m_color;
    call.texture = tile.GetTexture();
    call.uv = tile.m_uv;
}

void RecordingRender::FillQuad(const math::Quad& quad, const math::Color& color)
{
    RenderCall& call = Record("FillQuad");
    call.quad = quad;
    call.color = color;
}

void RecordingRender::DrawTextureQuad(const math::Quad& quad, const math::Color& color,
                                      render::ITexture* texture, const math::Rect& uv)
{
    RenderCall& call = Record("DrawTextureQuad");
    call.quad = quad;
    call.color = color;
    call.texture = texture;
    call.uv = uv;
}

void RecordingRender::DrawTileQuad(const math::Quad& quad, const render::Tile& tile)
{
    RenderCall& call = Record("DrawTileQuad");
    call.quad = quad;
    call.color = tile.m_color;
    call.texture = tile.GetTexture();
    call.uv = tile.m_uv;
}

void RecordingRender::DrawDualTextureQuad(const math::Rect& target, const math::Color& firstColor,
                                          render::ITexture* firstTexture, const math::Rect& uv,
                                          const math::Color& secondColor,
                                          render::ITexture* secondTexture)
{
    RenderCall& call = Record("DrawDualTextureQuad");
    call.rect = target;
    call.color = firstColor;
    call.texture = firstTexture;
    call.uv = uv;
    call.secondColor = secondColor;
    call.secondTexture = secondTexture;
}

std::unique_ptr<render::IVertexBuffer> RecordingRender::CreateVertexBuffer(int count)
{
    Record("CreateVertexBuffer").value = count;
    return std::make_unique<FakeVertexBuffer>(count);
}

void RecordingRender::DrawVertexBuffer(render::IVertexBuffer* vertices, render::ITexture* texture)
{
    RenderCall& call = Record("DrawVertexBuffer");
    call.vertices = vertices;
    call.texture = texture;
    // The vertex entries are copied now, so later writes to the buffer do not change this record.
    CopyVertices(call, vertices);
}

std::unique_ptr<render::IIndexBuffer> RecordingRender::CreateIndexBuffer(int count)
{
    Record("CreateIndexBuffer").value = count;
    return std::make_unique<FakeIndexBuffer>(count);
}

void RecordingRender::DrawIndexed(render::IVertexBuffer* vertices, render::IIndexBuffer* indices,
                                  render::ITexture* texture)
{
    RenderCall& call = Record("DrawIndexed");
    call.vertices = vertices;
    call.indices = indices;
    call.texture = texture;
    CopyVertices(call, vertices);
    // Index entries are copied only from fake index buffers; otherwise indexData stays empty.
    if (auto* fake = dynamic_cast<FakeIndexBuffer*>(indices))
        call.indexData = fake->InUse();
}

void RecordingRender::SetColorOverride(const math::Color& color)
{
    Record("SetColorOverride").color = color;
    m_state.colorOverride = true;
    m_state.overrideColor = color;
}

void RecordingRender::ResetColorOverride()
{
    Record("ResetColorOverride");
    m_state.colorOverride = false;
}

void RecordingRender::SetAlphaOverride(float alpha)
{
    Record("SetAlphaOverride").alpha = alpha;
    m_state.alphaOverride = true;
    // The alpha override writes into the shared overrideColor, so a later SetColorOverride also
    // replaces this alpha.
    m_state.overrideColor.a = alpha;
}

void RecordingRender::ResetAlphaOverride()
{
    Record("ResetAlphaOverride");
    m_state.alphaOverride = false;
}

void RecordingRender::PushColorOverride()
{
    Record("PushColorOverride");
    // Both flags and the colour are saved together, so one pop restores the whole override state.
    m_overrideStack.push_back(
        {m_state.colorOverride, m_state.alphaOverride, m_state.overrideColor});
}

void RecordingRender::PushOpacity(float share)
{
    Record("PushOpacity").alpha = share;
    m_opacityStack.push_back(m_state.opacity);
    // Opacity multiplies: pushing 0.5 then 0.4 gives 0.2, and each pop restores the value from
    // before its push.
    m_state.opacity *= share;
}

void RecordingRender::PopOpacity()
{
    Record("PopOpacity");
    if (m_opacityStack.empty())
        return;
    m_state.opacity = m_opacityStack.back();
    m_opacityStack.pop_back();
}

void RecordingRender::PopColorOverride()
{
    Record("PopColorOverride");
    // An unmatched pop is recorded but changes nothing.
    if (m_overrideStack.empty())
        return;
    const Overrides& top = m_overrideStack.back();
    m_state.colorOverride = top.color;
    m_state.alphaOverride = top.alpha;
    m_state.overrideColor = top.value;
    m_overrideStack.pop_back();
}

void RecordingRender::SetCursor(const core::ptr<render::ITexture>& texture)
{
    Record("SetCursor").texture = texture.Get();
    // The call is recorded even for an empty handle, but m_cursor then keeps the previous texture.
    if (texture)
        m_cursor = texture;
}

} // namespace test

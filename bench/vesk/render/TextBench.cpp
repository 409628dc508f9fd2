/*
 * Measures text three ways: each of 100 lines laid out into a vertex buffer by the font's
 * CreateText and drawn as one buffer, the same lines drawn glyph by glyph through the Render
 * facade's DrawText, and the first way again on the OpenGL renderer without a screen. The font
 * comes from an XML definition built in memory and read through TextStream. For the first two,
 * CountingRender is the facade's implementation: it draws nothing, hands out MemoryVertexBuffer
 * objects and counts draws in m_draws. Each benchmark installs its local renderer in Render::Get()
 * before making the font and sets it back to nullptr before returning, so the facade is not left
 * holding the local.
 */
#include "bench/support/Offscreen.h"
#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"
#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/FontBMF.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextLabel.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Vertices in main memory, written as the device buffer would be.
class MemoryVertexBuffer final : public render::IVertexBuffer
{
public:
    // Six floats per vertex: x, y and z, the packed colour, then u and v; a capacity of 10
    // reserves 60 floats.
    explicit MemoryVertexBuffer(int capacity) : m_data(static_cast<size_t>(capacity) * 6) {}
    void SetCount(int count) override { m_count = count; }
    int GetCount() override { return m_count; }
    // Capacity is recovered by dividing the float count back by six.
    int GetCapacity() override { return static_cast<int>(m_data.size() / 6); }
    // Main memory needs no mapping, so Lock and Unlock do nothing.
    void Lock() override {}
    void Unlock() override {}
    void SetVertex(int index, const math::Vec3& p, const math::Vec2& uv,
                   const math::Color& color) override
    {
        // Vertex n starts at float 6n: vertex 2 fills floats 12 to 17.
        float* v = &m_data[static_cast<size_t>(index) * 6];
        v[0] = p.x;
        v[1] = p.y;
        v[2] = p.z;
        const uint32_t argb = color.ToArgb();
        // The 32-bit ARGB bits are copied into the fourth float slot unchanged rather than
        // converted to a float value.
        std::memcpy(&v[3], &argb, sizeof argb);
        v[4] = uv.x;
        v[5] = uv.y;
    }

private:
    std::vector<float> m_data;
    int m_count = 0;
};

// Draws nothing: the benchmark measures layout and the calls the engine makes.
class CountingRender final : public render::Render::Implementation
{
public:
    bool SetMode(int, int, int, bool) override { return true; }
    bool Resize(int, int) override { return true; }
    bool SetFullscreen(bool) override { return true; }
    void BeginFrame() override {}
    void EndFrame() override {}
    void Clear() override {}
    void ForceReset() override {}
    void SetViewSize(float, float) override {}
    void PushWorldMatrix() override {}
    void PopWorldMatrix() override {}
    void SetWorldMatrix(const math::Matrix4&) override {}
    void MultiplyWorldMatrix(const math::Matrix4&) override {}
    math::Matrix4 GetWorldMatrix() override { return math::Matrix4::Identity; }
    void PushViewMatrix() override {}
    void PopViewMatrix() override {}
    void SetViewMatrix(const math::Matrix4&) override {}
    void MultiplyViewMatrix(const math::Matrix4&) override {}
    math::Matrix4 GetViewMatrix() override { return math::Matrix4::Identity; }
    core::ptr<render::ITexture> CreateTexture(const core::ptr<io::IStream>&) override { return {}; }
    core::ptr<render::ITexture> CreateEmptyTexture(int, int) override { return {}; }
    void SetBlendMode(render::BlendMode) override {}
    void SetTextureFilter(render::TextureFilter) override {}
    render::BlendMode GetBlendMode() override { return render::BlendMode::Alpha; }
    render::TextureFilter GetTextureFilter() override { return render::TextureFilter::Point; }
    void SetClipRect(const math::Rect&) override {}
    void DisableClip() override {}
    math::Rect GetClipRect() override { return {}; }
    void PushClipRect() override {}
    void PopClipRect() override {}
    void FillRect(const math::Rect&, const math::Color&) override {}
    void DrawTexture(const math::Rect&, const math::Color&, render::ITexture*,
                     const math::Rect&) override
    {
        // Each textured rectangle counts as one draw.
        ++m_draws;
    }
    void DrawTile(const math::Rect&, const render::Tile&) override {}
    void FillQuad(const math::Quad&, const math::Color&) override {}
    void DrawTextureQuad(const math::Quad&, const math::Color&, render::ITexture*,
                         const math::Rect&) override
    {
    }
    void DrawTileQuad(const math::Quad&, const render::Tile&) override {}
    void DrawDualTextureQuad(const math::Rect&, const math::Color&, render::ITexture*,
                             const math::Rect&, const math::Color&, render::ITexture*) override
    {
    }
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(int count) override
    {
        return std::make_unique<MemoryVertexBuffer>(count);
    }
    void DrawVertexBuffer(render::IVertexBuffer* vertices, render::ITexture*) override
    {
        // One draw per three vertices, that is, per triangle in the buffer.
        m_draws += vertices->GetCount() / 3;
    }
    std::unique_ptr<render::IIndexBuffer> CreateIndexBuffer(int) override { return nullptr; }
    void DrawIndexed(render::IVertexBuffer*, render::IIndexBuffer*, render::ITexture*) override {}

    // Public so the benchmarks can read the total after their loops.
    long m_draws = 0;
};

// A stream over a definition held in memory.
class TextStream final : public io::IStream
{
public:
    explicit TextStream(std::string text) : m_text(std::move(text)) {}
    bool IsOpen() override { return true; }
    bool CanRead() override { return true; }
    bool CanWrite() override { return false; }
    uint32_t Size() override { return static_cast<uint32_t>(m_text.size()); }
    // End of stream is reached once the position meets or passes the text's length.
    bool Eof() override { return m_position >= m_text.size(); }
    // Any position is stored, even past the end; a Read from there then returns 0.
    uint32_t Seek(uint32_t position) override { return m_position = position; }
    uint32_t Tell() override { return m_position; }
    uint32_t Read(void* buffer, uint32_t length) override
    {
        // Copies the smaller of the request and what remains: with 100 bytes of text, position 90
        // and length 32, n is 10.
        const uint32_t n = std::min<uint32_t>(length, Size() - std::min(m_position, Size()));
        std::memcpy(buffer, m_text.data() + m_position, n);
        m_position += n;
        return n;
    }
    void Write(const void*, uint32_t) override {}
    std::string Name() override { return "font.xml"; }

private:
    std::string m_text;
    uint32_t m_position = 0;
};

// A font with every printable character 12 by 16 pixels on a 256 texture, and some kerning.
std::unique_ptr<render::FontBMF> MakeFont()
{
    // Character c sits in a 16-pixel grid cell at column c % 16 and row c / 16, so 'A' (65) is at
    // x 16, y 64, and the last row used, for 112 to 127, starts at y 112.
    std::string xml = R"(<font filename="font.png"><common scaleW="256"/>)";
    for (int c = 32; c < 128; ++c)
        xml += "<char id=\"" + std::to_string(c) + "\" x=\"" + std::to_string((c % 16) * 16) +
               "\" y=\"" + std::to_string((c / 16) * 16) +
               R"(" width="12" height="16" xoffset="0.5" yoffset="1" xadvance="11"/>)";
    // Kerning for the pairs 65,86 and 84,111, which occur in each line's "AVATAR Tomorrow", so the
    // kerning lookup is exercised.
    xml +=
        R"(<kerning first="65" second="86" amount="-2"/><kerning first="84" second="111" amount="-1.5"/>)";
    xml += "</font>";
    return std::make_unique<render::FontBMF>(core::make_ptr<TextStream>(xml));
}

std::vector<std::string> Lines()
{
    std::vector<std::string> lines;
    // Line i reads, for i = 2, "Score 2468: AVATAR Tomorrow, level 2"; the level cycles through 0
    // to 11.
    for (int i = 0; i < 100; ++i)
        lines.push_back("Score " + std::to_string(i * 1234) + ": AVATAR Tomorrow, level " +
                        std::to_string(i % 12));
    return lines;
}

} // namespace

// A screen full of changing text: every line laid out anew and drawn once per frame.
static void LayOutAndDraw100Lines(benchmark::State& state)
{
    CountingRender renderer;
    render::Render::Get().SetImplementation(&renderer);
    const auto font = MakeFont();
    const std::vector<std::string> lines = Lines();
    const math::Color color(1.0f, 0.9f, 0.2f, 1.0f);
    for (auto _ : state)
    {
        for (const std::string& line : lines)
        {
            // A new label every line and iteration, so the timed work includes the whole layout.
            const core::ptr<render::TextLabel> label = font->CreateText(line, 16, color);
            // Drawn on the counting renderer directly, adding one to m_draws per triangle of the
            // label.
            renderer.DrawVertexBuffer(label->m_vertices.get(), label->m_texture.Get());
        }
    }
    // Keeps the draw count observable so the loop's work is not discarded.
    benchmark::DoNotOptimize(renderer.m_draws);
    render::Render::Get().SetImplementation(nullptr);
}
BENCHMARK(LayOutAndDraw100Lines);

// The same text drawn glyph by glyph through the facade.
static void GlyphByGlyph100Lines(benchmark::State& state)
{
    CountingRender renderer;
    render::Render::Get().SetImplementation(&renderer);
    const auto font = MakeFont();
    const std::vector<std::string> lines = Lines();
    const math::Color color(1.0f, 0.9f, 0.2f, 1.0f);
    for (auto _ : state)
    {
        float y = 0.0f;
        for (const std::string& line : lines)
            render::Render::Get().DrawText(font.get(), 1.0f, 10.0f, y += 6.0f, line, color, 2);
    }
    benchmark::DoNotOptimize(renderer.m_draws);
    render::Render::Get().SetImplementation(nullptr);
}
BENCHMARK(GlyphByGlyph100Lines);

// The same on the real renderer (software OpenGL without a screen): layout, upload and drawing,
// each frame presented.
static void LayOutAndDraw100LinesOnOpenGL(benchmark::State& state)
{
    render::RenderD3D8 renderer;
    // Nothing is installed in the facade yet, so an early return leaves nothing to undo.
    if (!bench::StartOffscreen(renderer, state))
        return;
    render::Render::Get().SetImplementation(&renderer);
    const auto font = MakeFont();
    const std::vector<std::string> lines = Lines();
    const math::Color color(1.0f, 0.9f, 0.2f, 1.0f);
    for (auto _ : state)
    {
        renderer.BeginFrame();
        float y = 0.0f;
        for (const std::string& line : lines)
        {
            const core::ptr<render::TextLabel> label = font->CreateText(line, 16, color);
            renderer.PushWorldMatrix();
            // Each label is placed at x 10 and the next y, 6 pixels below the last.
            renderer.SetWorldMatrix(math::Matrix4::Translation(10.0f, y += 6.0f, 0.0f));
            renderer.DrawVertexBuffer(label->m_vertices.get(), label->m_texture.Get());
            // Push and Pop around each line keep one translation from carrying into the next.
            renderer.PopWorldMatrix();
        }
        renderer.EndFrame();
    }
    // The facade lets go of the renderer before the renderer shuts down.
    render::Render::Get().SetImplementation(nullptr);
    renderer.Shutdown();
}
BENCHMARK(LayOutAndDraw100LinesOnOpenGL)->Unit(benchmark::kMillisecond);

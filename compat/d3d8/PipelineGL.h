#pragma once

#include "compat/d3d8/DeviceState.h"
#include "compat/d3d8/FrameRecord.h"
#include "compat/d3d8/ProgramGL.h"
#include "compat/d3d8/QuadRuns.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace d3d8
{

class Batch;
struct DrawCall;

// Turns the device's states into OpenGL state and issues draws. OpenGL is told only what changed
// since the last draw: software rasterisers revalidate on every state call.
class PipelineGL
{
public:
    // What a draw's vertices let its program take for granted.
    struct Vertices
    {
        bool white = false;          // every diffuse colour opaque white
        bool texelsOnPixels = false; // quads sampling texel centres one for one (QuadRuns)
        bool operator!=(const Vertices& o) const
        {
            return white != o.white || texelsOnPixels != o.texelsOnPixels;
        }
    };

    PipelineGL() = default;
    ~PipelineGL();
    PipelineGL(const PipelineGL&) = delete;
    PipelineGL& operator=(const PipelineGL&) = delete;

    bool Build();
    // After OpenGL state was changed behind the pipeline's back (clear, present, new buffers).
    void Invalidate()
    {
        m_valid = false;
        m_scissorKnown = false;
    }
    // Draws and clears from here on touch only these rectangles of back-buffer pixels (rows top
    // first), which must not overlap, or, with none, every pixel (the scissor test is turned off
    // at once, for whatever else draws or copies). Each draw is issued once a
    // rectangle, its states and vertices set once: so a frame changed in many small places costs
    // little more than its pixels.
    void LimitTo(const std::vector<FrameRecord::Area>& areas);
    // Runs issue (which issues OpenGL draws or clears) once for each rectangle of the limit, the
    // scissor test set to it, or once with the scissor test off.
    template <class Issue> void InEachLimit(Issue issue) { InEachLimit(nullptr, issue); }
    // The same for a draw that touches only the pixels in bounds: rectangles it misses are passed.
    template <class Issue> void InEachLimit(const FrameRecord::Area* bounds, Issue issue)
    {
        if (m_limits.empty())
        {
            ApplyLimit(nullptr);
            issue();
            return;
        }
        for (const FrameRecord::Area& area : m_limits)
            if (!bounds || area.Overlaps(*bounds))
            {
                ApplyLimit(&area);
                issue();
            }
    }
    // Draws go into the window's own framebuffer of that many rows, or, with 0, into an
    // off-screen one. The picture stands the right way up in the window and upside down off it,
    // pixel for pixel the same in memory.
    void DrawIntoWindow(uint32_t rows);
    // depthStencil: whether the back buffer has one; width, height: its size in pixels.
    void Draw(const DrawCall& call, const DeviceState& state, bool depthStencil, uint32_t width,
              uint32_t height);
    // Draws a batch: its vertices streamed, its triangles from its own indices, or, quads only,
    // from the shared quad indices in runs (see QuadRuns); issued once for each rectangle of the
    // limit it reaches, and not at all when it reaches none.
    void Draw(const Batch& batch, bool depthStencil, uint32_t width, uint32_t height);
    // After a resource went: what OpenGL held of it is not taken for bound any more.
    void Forget(const ITexture* texture);
    void ForgetVertexBuffer() { m_appliedBuffer = 0; }
    // Draws and batches drawn so far.
    uint64_t DrawCount() const { return m_drawCount; }

private:
    // Brings OpenGL to the states and vertices; false when no program can be made for them.
    bool Apply(const DeviceState& state, const Vertices& vertices, bool depthStencil,
               uint32_t width, uint32_t height);
    void ApplyRenderStates(const DeviceState& s, bool depthStencil);
    void ApplySamplers(const DeviceState& s);
    void ApplyTextures(const DeviceState& s);
    // False when no program can be made for the states.
    bool ApplyProgram(const DeviceState& s, const Vertices& vertices, bool full, uint32_t width,
                      uint32_t height);
    void BindVertices(const DrawCall& call);
    // Sets OpenGL's scissor test to the area, or turns it off.
    void ApplyLimit(const FrameRecord::Area* area);

    // One program per texture-stage, alpha-test and white-vertex setup, made at its first use.
    ProgramGL* ProgramFor(const DeviceState& s, const Vertices& vertices);

    std::unordered_map<uint64_t, std::unique_ptr<ProgramGL>> m_programs;
    ProgramGL* m_program = nullptr;
    unsigned int m_vertexArray = 0;
    unsigned int m_streamBuffer = 0;
    unsigned int m_streamIndices = 0;
    unsigned int m_quadIndices = 0;
    unsigned int m_samplers[kStageCount] = {};

    bool m_valid = false;
    std::vector<FrameRecord::Area> m_limits;
    // What OpenGL's scissor test is set to, when known: off, or on to the rectangle.
    bool m_scissorKnown = false;
    bool m_scissorOn = false;
    FrameRecord::Area m_scissor;
    // Rows of the window's framebuffer drawn into, counted from its bottom; 0 off the window.
    uint32_t m_windowRows = 0;
    DeviceState m_applied;
    Vertices m_appliedVertices;
    bool m_appliedDepthStencil = false;
    uint32_t m_appliedWidth = 0;
    uint32_t m_appliedHeight = 0;
    unsigned int m_appliedBuffer = 0;
    uint32_t m_appliedFormat = 0;
    uint32_t m_appliedStride = 0;
    uint64_t m_drawCount = 0;
    std::vector<QuadRuns::Run> m_quadRuns;
};

} // namespace d3d8

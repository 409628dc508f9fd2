#pragma once

namespace render
{
class RenderD3D8;
}

namespace fuzz
{

// The engine's renderer on the fake graphics device, installed on first use for the rest of the
// process: textures decode and pad as on a real device, and draws are recorded.
render::RenderD3D8& FakeRenderer();

// Forgets the draws recorded so far, so that a long fuzz run does not collect them all.
void ForgetFakeDraws();

} // namespace fuzz

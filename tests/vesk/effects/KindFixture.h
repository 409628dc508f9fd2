#pragma once

#include "tests/support/RecordingRender.h"
#include "tests/support/TempDir.h"
#include "tests/vesk/effects/EffectFixture.h"

#include <cstdint>
#include <string>

namespace test
{

// The effect fixture with the picture kinds registered, a recording renderer installed and a
// temporary data folder as the working directory.
class KindFixture : public EffectFixture
{
protected:
    KindFixture();

    // Moves the fake clock and lets the frame clock see it.
    void Advance(uint32_t milliseconds);
    // Writes a small picture under the name and gives the name back.
    std::string Picture(const std::string& name) const;

    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::RecordingRender m_render;
};

} // namespace test

#include "tests/vesk/effects/KindFixture.h"

#include "tests/support/ImageOf.h"
#include "vesk/core/Clock.h"
#include "vesk/effects/AffineEffect.h"
#include "vesk/effects/ImageEffect.h"
#include "vesk/render/TextureCache.h"
#include "vesk/settings/Localization.h"

namespace test
{

KindFixture::KindFixture()
{
    effects::AffineEffect::Register();
    effects::ImageEffect::Register();
}

void KindFixture::Advance(uint32_t milliseconds)
{
    // An update without a new system time would creep the frame clock forward.
    if (milliseconds == 0)
        return;
    m_clock.Advance(milliseconds);
    core::Clock::Get().Update();
}

std::string KindFixture::Picture(const std::string& name) const
{
    m_dir.Write(name, test::PngOf(4, 4));
    return name;
}

} // namespace test

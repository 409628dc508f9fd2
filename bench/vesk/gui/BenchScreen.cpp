/*
 * Builds the benchmark screen as a fixed grid: 160 by 300 panels laid five to a row, each split
 * into three 100-high boxes holding a row of ten 16-pixel buttons.
 */
#include "bench/vesk/gui/BenchScreen.h"

#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/Container.h"
#include "vesk/gui/RootWindow.h"

namespace bench
{

void BuildScreen(gui::RootWindow& root)
{
    for (int p = 0; p < 10; ++p)
    {
        const float px = static_cast<float>(p % 5) * 160.0f;
        // p / 5 puts panels 0 to 4 on the top row and 5 to 9 at y 300, so panel 7 sits at x 320, y
        // 300.
        const float py = static_cast<float>(p / 5) * 300.0f;
        auto panel =
            core::make_ptr<gui::Container>("panel", math::Rect(px, py, px + 160.0f, py + 300.0f));
        for (int b = 0; b < 3; ++b)
        {
            const float by = static_cast<float>(b) * 100.0f;
            auto box = core::make_ptr<gui::Container>("box", math::Rect(0, by, 160, by + 100));
            for (int c = 0; c < 10; ++c)
            {
                const float cx = static_cast<float>(c) * 16.0f;
                auto button =
                    core::make_ptr<gui::ClickableWindow>("button", math::Rect(cx, 0, cx + 16, 16));
                button->SetHandlerCode("on_update", "tick");
                box->AddChild(button);
            }
            panel->AddChild(box);
        }
        root.AddChild(panel);
    }
    root.UpdateScreenRect(0, 0);
}

} // namespace bench

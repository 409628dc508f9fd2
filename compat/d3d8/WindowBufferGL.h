#pragma once

#include "compat/d3d8/FrameRecord.h"

#include <vector>

struct SDL_Window;
struct _XDisplay;

namespace d3d8
{

// The window's own framebuffer as the back buffer: whether what is drawn in it survives a
// present, and the present itself, of the whole picture or of the areas that changed. It
// survives in a window of one buffer, which no one sees, and in a window of the X display
// presented by copies from its back buffer to its front (GLX_MESA_copy_sub_buffer), where a
// frame drawn in part is shown in part.
class WindowBufferGL final
{
public:
    // Looks at the current context, made on the window.
    explicit WindowBufferGL(SDL_Window* window);

    bool KeepsContents() const { return m_singleBuffer || m_display; }
    // The window's framebuffer is width by height pixels.
    void PresentWhole(int width, int height);
    // Areas in rows top first, as the picture has them, of a framebuffer of that many rows.
    void PresentAreas(const std::vector<FrameRecord::Area>& areas, int height);

private:
    SDL_Window* m_window = nullptr;
    bool m_singleBuffer = false;
    // The X display of a window presented by copies; null otherwise.
    _XDisplay* m_display = nullptr;
};

} // namespace d3d8

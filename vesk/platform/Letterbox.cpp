#include "vesk/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{

// The pixel of the other grid that the centre of this pixel falls in.
int Scale(int pixel, int to, int from)
{
    return static_cast<int>(std::floor((2.0 * pixel + 1.0) * to / (2.0 * from)));
}

} // namespace

Letterbox::Letterbox(int viewWidth, int viewHeight, int windowWidth, int windowHeight)
    : m_viewWidth(std::max(viewWidth, 1)), m_viewHeight(std::max(viewHeight, 1)),
      m_width(m_viewWidth), m_height(m_viewHeight)
{
    if (windowWidth <= 0 || windowHeight <= 0)
        return; // no window size known: treat the window as the view
    // The same arithmetic as the presentation, so that the pointer lands on what is drawn.
    const double scale = std::min(static_cast<double>(windowWidth) / m_viewWidth,
                                  static_cast<double>(windowHeight) / m_viewHeight);
    m_width = std::max(static_cast<int>(m_viewWidth * scale), 1);
    m_height = std::max(static_cast<int>(m_viewHeight * scale), 1);
    m_left = (windowWidth - m_width) / 2;
    m_top = (windowHeight - m_height) / 2;
}

void Letterbox::ToView(int windowX, int windowY, int& viewX, int& viewY) const
{
    viewX = Scale(windowX - m_left, m_viewWidth, m_width);
    viewY = Scale(windowY - m_top, m_viewHeight, m_height);
}

void Letterbox::ToWindow(int viewX, int viewY, int& windowX, int& windowY) const
{
    windowX = m_left + Scale(viewX, m_width, m_viewWidth);
    windowY = m_top + Scale(viewY, m_height, m_viewHeight);
}

} // namespace platform

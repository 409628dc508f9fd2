#pragma once

namespace platform
{

// Where the view sits inside a window of another size: scaled by the smaller ratio and centred,
// as the presented image is. Maps pointer positions between window and view pixels.
class Letterbox
{
public:
    Letterbox(int viewWidth, int viewHeight, int windowWidth, int windowHeight);

    // A window pixel to the view pixel under it; may lie outside the view (in the bars).
    void ToView(int windowX, int windowY, int& viewX, int& viewY) const;
    // A view pixel to the window pixel at its centre.
    void ToWindow(int viewX, int viewY, int& windowX, int& windowY) const;

private:
    int m_viewWidth;
    int m_viewHeight;
    // The view's image inside the window.
    int m_left = 0;
    int m_top = 0;
    int m_width;
    int m_height;
};

} // namespace platform

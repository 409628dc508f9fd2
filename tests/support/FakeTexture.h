#pragma once

#include "vesk/render/ITexture.h"

#include <string>
#include <vector>

namespace test
{

// A texture in main memory with the renderer's pixel rules: access only while locked, colours
// packed as A8R8G8B8 and cut to the bytes per pixel, coordinates outside ignored.
class FakeTexture : public render::ITexture
{
public:
    FakeTexture(int width, int height, std::string name = {}, int bytesPerPixel = 4);

    int GetByteSize() override { return m_bytesPerPixel * m_width * m_height; }
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    int GetDepth() override { return 1; }
    float GetScaleU() override { return m_scaleU; }
    float GetScaleV() override { return m_scaleV; }
    void Lock(bool readOnly) override;
    void Unlock() override;
    uint32_t GetPixel(int x, int y) override;
    void SetPixel(int x, int y, const math::Color& color) override;
    void SetPixelValue(int x, int y, uint32_t value) override;
    void Fill(const math::Color& color) override;

    bool IsLocked() const { return m_locked; }
    // The pixel whatever the lock, for assertions.
    uint32_t Peek(int x, int y) const;

    // The stream name it was made from, if any.
    std::string m_name;
    float m_scaleU = 1.0f;
    float m_scaleV = 1.0f;
    int m_lockCount = 0;
    bool m_lastLockReadOnly = false;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    int m_width;
    int m_height;
    int m_bytesPerPixel;
    bool m_locked = false;
    std::vector<uint32_t> m_pixels;
};

} // namespace test

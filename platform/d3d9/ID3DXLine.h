#pragma once
// Polylines of the software device: pixel-exact segments that include both
// end points, of a given width, solid or dotted (a GL-style pattern other
// than all-on draws every other pixel). Drawn with the device's blend state,
// inside its viewport.
#include "d3d9/IDirect3DDevice9.h"

class ID3DXLine : public D3D9Object<D3D9Unknown> {
public:
    explicit ID3DXLine(IDirect3DDevice9* device);

    HRESULT SetWidth(float width);
    HRESULT SetPattern(uint32_t pattern);
    HRESULT SetPatternScale(float scale);
    HRESULT SetGLLines(bool on);
    HRESULT Begin();
    HRESULT Draw(const D3DXVECTOR2* points, uint32_t count, uint32_t argb);
    HRESULT End();

protected:
    ~ID3DXLine() override;

private:
    // A solid polyline of level and upright sides waits as their
    // rectangles, queued under one lock; false when it must be drawn
    // segment by segment.
    bool queueSolidSides(const D3DXVECTOR2* points, uint32_t count, const D3D9Color& color);
    // The pixels of a solid level or upright segment inside clip; false
    // for a slanted one.
    bool solidRect(int x0, int y0, int x1, int y1, const D3D9Rect& clip, D3D9Rect* rect) const;
    void drawSegment(int x0, int y0, int x1, int y1, const D3D9Color& color, int* step);
    void plot(int x, int y, const D3D9Color& color);
    // Queues the pixels of rect in the target's batch; false when they
    // must be written at once.
    bool queuePixels(const D3D9Rect& rect, const D3D9Color& color);

    IDirect3DDevice9* m_device;
    float m_width = 1.0f;
    uint32_t m_pattern = 0xFFFFFFFFu;
    float m_patternScale = 1.0f;
    bool m_glLines = false;
};

HRESULT D3DXCreateLine(IDirect3DDevice9* device, ID3DXLine** line);

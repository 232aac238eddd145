#pragma once
// An additional swap chain: one back buffer presented into its window (or
// kept, when no window is registered under the handle). With a presentation
// interval other than immediate, a present waits for the vertical blank of
// the window's display. Two pictures take turns: the one shown last stays
// with the window while the next is written, so presenting does not allocate.
#include "d3d9/IDirect3DSurface9.h"

#include <QImage>

class IDirect3DDevice9;
class D3D9PresentWindow;

class IDirect3DSwapChain9 : public D3D9Object<D3D9Unknown> {
public:
    static IDirect3DSwapChain9* create(IDirect3DDevice9* device, const D3DPRESENT_PARAMETERS& params);

    HRESULT GetPresentParameters(D3DPRESENT_PARAMETERS* params) const;
    // Hands out a new reference to back buffer 0.
    HRESULT GetBackBuffer(uint32_t index, IDirect3DSurface9** surface);
    HRESULT Present(const D3D9Rect* source, const D3D9Rect* dest, HWND window, const void* region,
                    uint32_t flags);
    // The blank and its time at which the last present was shown.
    HRESULT GetPresentStats(D3DPRESENTSTATS* stats) const;

    int presentCount() const { return m_presents; }
    // The last presented picture (also when no window took it).
    QImage lastPicture() const { return m_pictures[m_shown]; }

protected:
    ~IDirect3DSwapChain9() override;

private:
    IDirect3DSwapChain9() = default;
    // The picture the next present writes: the one not shown last, unless
    // someone still holds it.
    QImage& nextPicture(int width, int height);
    void copyBackBuffer(QImage& picture) const;
    // Copies the one texture the back buffer's waiting frame copies whole,
    // alpha set; false when the frame is anything else.
    bool copyWholeSource(QImage& picture) const;
    // Waits for the blank that shows the picture (vertical sync) or notes the
    // running refresh; fills the statistics.
    void showAtBlank(const D3D9PresentWindow* window);

    IDirect3DDevice9* m_device = nullptr;  // not referenced: the device outlives its chains
    D3DPRESENT_PARAMETERS m_params;
    IDirect3DSurface9* m_backBuffer = nullptr;
    int m_presents = 0;
    QImage m_pictures[2];
    int m_shown = 0;
    int64_t m_lastBlank = INT64_MIN;
    D3DPRESENTSTATS m_stats;
};

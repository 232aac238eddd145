#pragma once
// Text of the software device, rendered with FreeType from the face that
// fontconfig matches for the name ("Arial" finds its metric-compatible
// substitute); a character that face lacks is drawn from a face fontconfig
// finds for it, at the same size. A positive height is the cell height
// (ascent + descent), a negative one the character height. Lines break at
// '\n'; the block is placed in the rectangle by the format flags and cut to
// it. Glyphs are blended over the target with their coverage.
#include "d3d9/IDirect3DDevice9.h"

#include <QString>

#include <memory>

constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;

class ID3DXFont : public D3D9Object<D3D9Unknown> {
public:
    // Returns the height of the drawn text, 0 on failure.
    int32_t DrawTextW(void* sprite, const wchar_t* text, int32_t count, const D3D9Rect* rect, uint32_t format,
                      uint32_t argb);
    // Size of a text when drawn (width of the longest line, height of all lines).
    bool measure(const wchar_t* text, int32_t count, int32_t* width, int32_t* height);

protected:
    friend HRESULT D3DXCreateFontW(IDirect3DDevice9*, int32_t, uint32_t, uint32_t, uint32_t, bool, uint32_t,
                                   uint32_t, uint32_t, uint32_t, const wchar_t*, ID3DXFont**);
    ID3DXFont(IDirect3DDevice9* device);
    ~ID3DXFont() override;

private:
    struct Face;
    IDirect3DDevice9* m_device;
    std::unique_ptr<Face> m_face;
};

HRESULT D3DXCreateFontW(IDirect3DDevice9* device, int32_t height, uint32_t width, uint32_t weight,
                        uint32_t mipLevels, bool italic, uint32_t charSet, uint32_t outputPrecision,
                        uint32_t quality, uint32_t pitchAndFamily, const wchar_t* faceName, ID3DXFont** font);

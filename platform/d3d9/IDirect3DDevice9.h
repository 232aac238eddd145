#pragma once
// The software Direct3D 9 device: resources, render target, viewport, render
// states, vertex streams, draws through the rasteriser, surface copies and
// conversions, and a cooperative level that tests can make "lost".
// The pixel and vertex stages are set by effect passes (ID3DXEffect); without
// them the fixed stage draws texture stage 0, or the vertex colour.
#include "d3d9/D3D9DepthBuffer.h"
#include "d3d9/D3D9Rasterizer.h"
#include "d3d9/D3D9Types.h"
#include "d3d9/IDirect3DTexture9.h"

#include <memory>

class IDirect3DSwapChain9;
class IDirect3DVertexBuffer9;
class IDirect3DIndexBuffer9;
class IDirect3D9;
class D3D9PixelProgram;

// How vertices reach the rasteriser.
enum class D3D9VertexStage {
    None,          // pre-transformed vertices as they are (XYZ ones untransformed)
    PassThrough2D, // pre-transformed; the second coordinate pair is the position
    Transform3D,   // position x matrix; the second pair is the untransformed (x, y)
};

class IDirect3DDevice9 : public D3D9Object<D3D9Unknown> {
public:
    HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture, void* shared);
    HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void* shared);
    HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* params, IDirect3DSwapChain9** chain);
    HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, void* shared);
    HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, void* shared);

    HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface);
    HRESULT GetRenderTarget(uint32_t index, IDirect3DSurface9** surface);
    HRESULT SetViewport(const D3DVIEWPORT9* viewport);
    HRESULT GetViewport(D3DVIEWPORT9* viewport) const;
    // Without rectangles the whole viewport is cleared; rectangles are cut
    // to the viewport.
    HRESULT Clear(uint32_t count, const D3D9Rect* rects, uint32_t flags, uint32_t argb, float z,
                  uint32_t stencil);

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) const;
    HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value);
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value);
    HRESULT SetTexture(uint32_t stage, IDirect3DTexture9* texture);
    // Fixed-function transforms: once any is set, untransformed (XYZ)
    // vertices drawn without an effect stage go through world x view x projection.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DXMATRIX* matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DXMATRIX* matrix) const;

    HRESULT BeginScene();
    HRESULT EndScene();

    HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset, uint32_t stride);
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer);
    HRESULT SetFVF(uint32_t fvf);
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertex, uint32_t minIndex,
                                 uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount);

    // Copies, scales and converts: video surfaces (YV12, NV12, YUY2, UYVY) to
    // 32-bit targets, 32-bit to 32-bit, float maps to float maps.
    HRESULT StretchRect(IDirect3DSurface9* source, const D3D9Rect* sourceRect, IDirect3DSurface9* dest,
                        const D3D9Rect* destRect, D3DTEXTUREFILTERTYPE filter);
    HRESULT UpdateSurface(IDirect3DSurface9* source, const D3D9Rect* sourceRect, IDirect3DSurface9* dest,
                          const D3D9Point* destPoint);
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest);

    HRESULT TestCooperativeLevel() const;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params);
    HRESULT GetDeviceCaps(D3DCAPS9* caps) const;

    // Software stages, set by effect passes.
    void setPixelProgram(std::shared_ptr<const D3D9PixelProgram> program) { m_program = std::move(program); }
    void setVertexStage(D3D9VertexStage stage, const D3DXMATRIX* matrix);
    // Device loss for tests: lost, and whether a reset may end it.
    void simulateLoss(bool resettable) { m_lostState = resettable ? 2 : 1; }

    // The current target cut to the viewport, and the blend state.
    D3D9Rect clipRect() const;
    D3D9BlendState blendState() const;
    IDirect3DSurface9* currentTarget() const { return m_target; }
    uint64_t drawCalls() const { return m_drawCalls; }
    const D3D9DepthBuffer& depthBuffer() const { return m_depth; }

protected:
    friend class IDirect3D9;
    IDirect3DDevice9(HWND window, uint32_t flags, const D3DPRESENT_PARAMETERS& params);
    ~IDirect3DDevice9() override;

private:
    HRESULT drawVertices(D3DPRIMITIVETYPE type, const std::vector<uint32_t>& vertexIndices,
                         uint32_t primitiveCount);
    bool readVertex(uint32_t index, float position[4], uint32_t* color, float tex[4]) const;

    D3DPRESENT_PARAMETERS m_params;
    IDirect3DSurface9* m_defaultTarget = nullptr;
    IDirect3DSurface9* m_target = nullptr;
    D3DVIEWPORT9 m_viewport;
    uint32_t m_renderStates[256] = {};
    uint32_t m_addressU = D3DTADDRESS_WRAP;
    uint32_t m_addressV = D3DTADDRESS_WRAP;
    IDirect3DTexture9* m_stageTexture = nullptr;
    IDirect3DVertexBuffer9* m_stream = nullptr;
    uint32_t m_streamOffset = 0;
    uint32_t m_streamStride = 0;
    IDirect3DIndexBuffer9* m_indices = nullptr;
    uint32_t m_fvf = 0;
    std::shared_ptr<const D3D9PixelProgram> m_program;
    D3D9VertexStage m_vertexStage = D3D9VertexStage::None;
    D3DXMATRIX m_transform{};
    D3DXMATRIX m_world{}, m_view{}, m_projection{};
    bool m_fixedTransforms = false;
    D3D9DepthBuffer m_depth;
    bool m_inScene = false;
    int m_lostState = 0;  // 0 ready, 1 lost, 2 lost and resettable
    uint64_t m_drawCalls = 0;
};

class IDirect3DDevice9Ex : public IDirect3DDevice9 {
public:
    HRESULT ResetEx(D3DPRESENT_PARAMETERS* params, void* fullScreenMode);

protected:
    friend class IDirect3D9;
    using IDirect3DDevice9::IDirect3DDevice9;
};

#pragma once
// Video processors of the software device: convert a YV12 or NV12 surface
// into a 32-bit target, scaling it, and for interleaved fields keep one
// field and double its rows (bob). The first field in time is the odd rows
// (1, 3, 5 ...), the same rows the software uploads take for field flag 1.
#include "d3d9/IDirect3DDevice9.h"

constexpr uint32_t DXVA2_SampleProgressiveFrame = 2;
constexpr uint32_t DXVA2_SampleFieldInterleavedEvenFirst = 3;
constexpr uint32_t DXVA2_SampleFieldInterleavedOddFirst = 4;

struct DXVA2_VideoDesc {
    uint32_t SampleWidth = 0;
    uint32_t SampleHeight = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
};

struct DXVA2_VideoProcessBltParams {
    int64_t TargetFrame = 0;  // 100-ns units
    D3D9Rect TargetRect;
    uint16_t BackgroundAlpha = 0xFFFF;
    uint32_t DestFormat = 0;
    float Alpha = 1.0f;
};

struct DXVA2_VideoSample {
    int64_t Start = 0;
    int64_t End = 0;
    uint32_t SampleFormat = DXVA2_SampleProgressiveFrame;
    IDirect3DSurface9* SrcSurface = nullptr;
    D3D9Rect SrcRect;
    D3D9Rect DstRect;
    float PlanarAlpha = 1.0f;
};

class IDirectXVideoProcessor : public D3D9Object<D3D9Unknown> {
public:
    IDirectXVideoProcessor(IDirect3DDevice9* device, const DXVA2_VideoDesc& desc);
    HRESULT VideoProcessBlt(IDirect3DSurface9* target, const DXVA2_VideoProcessBltParams* params,
                            const DXVA2_VideoSample* samples, uint32_t count);
    const DXVA2_VideoDesc& description() const { return m_desc; }

protected:
    ~IDirectXVideoProcessor() override;

private:
    IDirect3DDevice9* m_device;
    DXVA2_VideoDesc m_desc;
};

class IDirectXVideoProcessorService : public D3D9Object<D3D9Unknown> {
public:
    explicit IDirectXVideoProcessorService(IDirect3DDevice9* device);
    HRESULT CreateVideoProcessor(const DXVA2_VideoDesc* desc, D3DFORMAT targetFormat, uint32_t subStreams,
                                 IDirectXVideoProcessor** processor);

protected:
    ~IDirectXVideoProcessorService() override;

private:
    IDirect3DDevice9* m_device;
};

HRESULT DXVA2CreateVideoService(IDirect3DDevice9* device, IDirectXVideoProcessorService** service);

#include "d3d9/IDirectXVideoProcessor.h"

#include "d3d9/D3D9PixelConvert.h"

#include <algorithm>

IDirectXVideoProcessor::IDirectXVideoProcessor(IDirect3DDevice9* device, const DXVA2_VideoDesc& desc)
    : m_device(device), m_desc(desc)
{
    m_device->AddRef();
}

IDirectXVideoProcessor::~IDirectXVideoProcessor()
{
    m_device->Release();
}

HRESULT IDirectXVideoProcessor::VideoProcessBlt(IDirect3DSurface9* target, const DXVA2_VideoProcessBltParams* params,
                                                const DXVA2_VideoSample* samples, uint32_t count)
{
    if (!target || !params || !samples || count != 1 || !samples[0].SrcSurface)
        return D3DERR_INVALIDCALL;
    const DXVA2_VideoSample& s = samples[0];
    IDirect3DSurface9* source = s.SrcSurface;
    const D3D9Rect sr = s.SrcRect;
    if (sr.left < 0 || sr.top < 0 || sr.isEmpty() || uint32_t(sr.right) > source->width()
        || uint32_t(sr.bottom) > source->height())
        return D3DERR_INVALIDCALL;
    if (s.SampleFormat != DXVA2_SampleFieldInterleavedOddFirst && s.SampleFormat != DXVA2_SampleFieldInterleavedEvenFirst)
        return m_device->StretchRect(source, &sr, target, &s.DstRect, D3DTEXF_LINEAR);
    // Bob: the field shown at the target time, each of its rows doubled.
    const bool firstField = params->TargetFrame < s.Start + (s.End - s.Start) / 2;
    const bool oddRows = (s.SampleFormat == DXVA2_SampleFieldInterleavedOddFirst) == firstField;
    IDirect3DSurface9* frame = IDirect3DSurface9::create(uint32_t(sr.width()), uint32_t(sr.height()), D3DFMT_X8R8G8B8,
                                                         D3DPOOL_SYSTEMMEM, 0);
    if (!frame)
        return D3DERR_OUTOFVIDEOMEMORY;
    for (int y = 0; y < sr.height(); ++y) {
        int row = (y & ~1) + (oddRows ? 1 : 0);
        row = std::min(row, sr.height() - 1);
        D3D9PixelConvert::videoRowToBgra(source, uint32_t(sr.top + row), uint32_t(sr.left & ~1),
                                         uint32_t(sr.width()), reinterpret_cast<uint32_t*>(frame->bits() + size_t(y) * frame->pitch()));
    }
    const HRESULT hr = m_device->StretchRect(frame, nullptr, target, &s.DstRect, D3DTEXF_LINEAR);
    frame->Release();
    return hr;
}

IDirectXVideoProcessorService::IDirectXVideoProcessorService(IDirect3DDevice9* device) : m_device(device)
{
    m_device->AddRef();
}

IDirectXVideoProcessorService::~IDirectXVideoProcessorService()
{
    m_device->Release();
}

HRESULT IDirectXVideoProcessorService::CreateVideoProcessor(const DXVA2_VideoDesc* desc, D3DFORMAT, uint32_t,
                                                            IDirectXVideoProcessor** processor)
{
    if (!desc || !processor || (desc->Format != D3DFMT_NV12 && desc->Format != D3DFMT_YV12))
        return D3DERR_INVALIDCALL;
    *processor = new IDirectXVideoProcessor(m_device, *desc);
    return S_OK;
}

HRESULT DXVA2CreateVideoService(IDirect3DDevice9* device, IDirectXVideoProcessorService** service)
{
    if (!device || !service)
        return D3DERR_INVALIDCALL;
    *service = new IDirectXVideoProcessorService(device);
    return S_OK;
}

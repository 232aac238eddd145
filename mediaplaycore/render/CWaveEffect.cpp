#include "render/CWaveEffect.h"

#include "d3d9/D3DXMath.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DTexture9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"

#include <cstring>

namespace {
constexpr uint32_t kWaveFvf = D3DFVF_XYZ | D3DFVF_TEX1;
}

CWaveEffect::CWaveEffect(IDirect3DDevice9* device) : m_device(device) {}

CWaveEffect::~CWaveEffect()
{
    if (m_vertices)
        m_vertices->Release();
}

bool CWaveEffect::Create()
{
    if (!m_device)
        return false;
    if (m_vertices)
        return true;
    m_work = OutWaveMesh::base();
    return m_device->CreateVertexBuffer(uint32_t(sizeof(Vertex) * kVertices), D3DUSAGE_WRITEONLY, kWaveFvf,
                                        D3DPOOL_DEFAULT, &m_vertices, nullptr)
        == S_OK;
}

bool CWaveEffect::SetParameter(int32_t, const wchar_t*, const wchar_t*)
{
    return true;
}

bool CWaveEffect::Render(void* nativeTexture)
{
    // The renderer's native texture is its record's plane slots, plane 0 first.
    IDirect3DTexture9* const* planes = static_cast<IDirect3DTexture9* const*>(nativeTexture);
    IDirect3DTexture9* texture = planes ? planes[0] : nullptr;
    if (!texture)
        return false;
    if (!m_vertices || m_device->BeginScene() != S_OK)
        return true;
    OutWaveMesh::collapse(OutWaveMesh::advance(), &m_work);
    void* bytes = nullptr;
    if (m_vertices->Lock(0, 0, &bytes, D3DLOCK_DISCARD) == S_OK) {
        std::memcpy(bytes, m_work.data(), m_work.size() * sizeof(Vertex));
        m_vertices->Unlock();
        D3DXMATRIX world, view, projection;
        D3DXMatrixIdentity(&world);
        const D3DXVECTOR3 eye{0, 0, 400}, at{0, 0, 0}, up{0, 1, 0};
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, 3.14159265358979f / 2, 4.0f / 3.0f, 0.1f, 1000.0f);
        m_device->SetTransform(D3DTS_WORLD, &world);
        m_device->SetTransform(D3DTS_VIEW, &view);
        m_device->SetTransform(D3DTS_PROJECTION, &projection);
        m_device->SetTexture(0, texture);
        m_device->SetStreamSource(0, m_vertices, 0, sizeof(Vertex));
        m_device->SetFVF(kWaveFvf);
        m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, kTriangles);
    }
    m_device->EndScene();
    return true;
}

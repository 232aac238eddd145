#include "render/CFragment.h"

#include "d3d9/D3DXMath.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DTexture9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"

#include <algorithm>
#include <cmath>

namespace {

struct FragmentVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
constexpr uint32_t kFragmentFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr float kPi = 3.14159265358979f;
// The circle the copies sit on leans back by this much.
constexpr float kTiltDegrees = 80.0f;

float radians(int degrees)
{
    return float(degrees) * kPi / 180.0f;
}

} // namespace

CFragment::CFragment(IDirect3DDevice9* device) : m_device(device) {}

CFragment::~CFragment()
{
    if (m_vertices)
        m_vertices->Release();
}

bool CFragment::Create()
{
    if (!m_device || m_vertices)
        return m_vertices != nullptr;
    return m_device->CreateVertexBuffer(sizeof(FragmentVertex) * 4, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kFragmentFvf,
                                        D3DPOOL_DEFAULT, &m_vertices, nullptr)
        == S_OK;
}

bool CFragment::SetParameter(int32_t, const wchar_t* name, const wchar_t* value)
{
    m_settings.set(name, value);
    return true;
}

bool CFragment::Render(void* nativeTexture)
{
    // The renderer's native texture is its record's plane slots, plane 0 first.
    IDirect3DTexture9* const* planes = static_cast<IDirect3DTexture9* const*>(nativeTexture);
    IDirect3DTexture9* texture = planes ? planes[0] : nullptr;
    if (!texture)
        return false;
    // Depth too: the copies are tested against this frame's surfaces only.
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    m_width = float(desc.Width);
    m_height = float(desc.Height);
    m_settings.distance = int(m_width * 0.25f);
    m_device->SetRenderState(D3DRS_ZENABLE, 1);
    if (m_vertices && m_height > 0 && m_device->BeginScene() == S_OK) {
        FragmentVertex* v = nullptr;
        if (m_vertices->Lock(0, 0, reinterpret_cast<void**>(&v), D3DLOCK_DISCARD) == S_OK) {
            // A 0 colour gives 0, 1 gives opaque black: the alpha byte only.
            const uint32_t color = uint32_t(int64_t(int(m_settings.color)) * 0xFF000000LL);
            const float w = m_width / 2, h = m_height / 2;
            v[0] = {-w, h, 0, color, 0, 0};
            v[1] = {w, h, 0, color, 1, 0};
            v[2] = {w, -h, 0, color, 1, 1};
            v[3] = {-w, -h, 0, color, 0, 1};
            m_vertices->Unlock();
            D3DXMATRIX view, projection;
            const D3DXVECTOR3 eye{0, 0, -m_height / 2}, at{0, 0, 0}, up{0, 1, 0};
            D3DXMatrixLookAtLH(&view, &eye, &at, &up);
            D3DXMatrixPerspectiveFovLH(&projection, kPi / 2, m_width / m_height, 1.0f, std::max(m_width, m_height));
            m_device->SetTransform(D3DTS_VIEW, &view);
            m_device->SetTransform(D3DTS_PROJECTION, &projection);
            m_device->SetTexture(0, texture);
            m_device->SetStreamSource(0, m_vertices, 0, sizeof(FragmentVertex));
            m_device->SetFVF(kFragmentFvf);
            drawCopies();
        }
        m_device->EndScene();
    }
    m_device->SetRenderState(D3DRS_ZENABLE, 0);
    return true;
}

void CFragment::drawCopies()
{
    if (m_settings.fragments <= 0)
        return;
    const int step = 360 / m_settings.fragments;
    const float d = float(m_settings.distance);
    const float tilt = radians(int(kTiltDegrees));
    for (int i = 0; i < m_settings.fragments; ++i) {
        const float a = radians((m_settings.rotation + 45 + i * step) % 360);
        D3DXMATRIX world, turn;
        D3DXMatrixScaling(&world, m_settings.scale, m_settings.scale, m_settings.scale);
        D3DXMatrixMultiply(&world, &world, D3DXMatrixRotationX(&turn, radians(m_settings.rotationX)));
        D3DXMatrixMultiply(&world, &world, D3DXMatrixRotationY(&turn, radians(m_settings.rotationY)));
        D3DXMatrixMultiply(&world, &world, D3DXMatrixRotationZ(&turn, radians(m_settings.rotationZ)));
        D3DXMatrixMultiply(&world, &world,
                           D3DXMatrixTranslation(&turn, std::sin(a) * d, std::cos(a) * std::sin(tilt) * d,
                                                 std::cos(a) * std::cos(tilt) * d));
        m_device->SetTransform(D3DTS_WORLD, &world);
        m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    }
}

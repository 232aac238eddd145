#include "render/CWaveEffect.h"

#include "d3d9/D3DXMath.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DTexture9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

constexpr uint32_t kWaveFvf = D3DFVF_XYZ | D3DFVF_TEX1;
constexpr float kCell = 20.0f / 3.0f;
constexpr float kHalfWidth = 400.0f;
constexpr float kHalfHeight = 300.0f;
constexpr int kPhaseCycle = 10;    // renders per phase
constexpr int kCollapseEvery = 20; // triangles: every tenth cell of a row

// Shared by every wave effect of the process.
std::mutex animationMutex;
int renders = 0;
int currentPhase = 0;

} // namespace

CWaveEffect::CWaveEffect(IDirect3DDevice9* device) : m_device(device) {}

CWaveEffect::~CWaveEffect()
{
    if (m_vertices)
        m_vertices->Release();
}

int CWaveEffect::renderCount()
{
    std::lock_guard<std::mutex> lock(animationMutex);
    return renders;
}

int CWaveEffect::phase()
{
    std::lock_guard<std::mutex> lock(animationMutex);
    return currentPhase;
}

int CWaveEffect::advance()
{
    std::lock_guard<std::mutex> lock(animationMutex);
    if (++renders % kPhaseCycle == 1)
        currentPhase = (currentPhase + 2) % kPhaseCycle;
    return currentPhase;
}

void CWaveEffect::buildBaseMesh()
{
    m_base.clear();
    m_base.reserve(kVertices);
    for (int i = 0; i < kRows; ++i) {
        for (int c = 0; c < kColumns; ++c) {
            const float x0 = c * kCell - kHalfWidth, x1 = (c + 1) * kCell - kHalfWidth;
            const float y0 = i * kCell - kHalfHeight, y1 = (i + 1) * kCell - kHalfHeight;
            const float u0 = float(c) / kColumns, u1 = float(c + 1) / kColumns;
            const float q0 = 1.0f - float(i) / kRows, q1 = 1.0f - float(i + 1) / kRows;
            m_base.insert(m_base.end(), {{x0, y0, 0, u0, q0}, {x0, y1, 0, u0, q1}, {x1, y1, 0, u1, q1},
                                         {x0, y0, 0, u0, q0}, {x1, y1, 0, u1, q1}, {x1, y0, 0, u1, q0}});
        }
    }
}

bool CWaveEffect::Create()
{
    if (!m_device)
        return false;
    if (m_vertices)
        return true;
    buildBaseMesh();
    m_work = m_base;
    return m_device->CreateVertexBuffer(uint32_t(sizeof(Vertex) * kVertices), D3DUSAGE_WRITEONLY, kWaveFvf,
                                        D3DPOOL_DEFAULT, &m_vertices, nullptr)
        == S_OK;
}

bool CWaveEffect::SetParameter(int32_t, const wchar_t*, const wchar_t*)
{
    return true;
}

void CWaveEffect::collapseColumns(int phase)
{
    m_work = m_base;
    const int perRow = kColumns * 2;
    for (int t = 0; t < kTriangles; ++t) {
        const int number = t % perRow;
        if (number % kCollapseEvery == phase || number % kCollapseEvery == phase + 1)
            for (int k = 0; k < 3; ++k)
                m_work[size_t(t) * 3 + k].x = 0.0f;
    }
}

bool CWaveEffect::Render(void* nativeTexture)
{
    IDirect3DTexture9* texture = static_cast<IDirect3DTexture9*>(nativeTexture);
    if (!texture)
        return false;
    if (!m_vertices || m_device->BeginScene() != S_OK)
        return true;
    collapseColumns(advance());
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

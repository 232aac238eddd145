#pragma once
// The "WaveEffect" output effect: the picture on a 120 x 90 grid, seen in
// perspective, with every tenth column of cells collapsed; the collapsed
// columns move on every ten renders of any wave effect in the process.
#include "interfaces/IOutEffect.h"
#include "interfaces/OutWaveMesh.h"

#include <vector>

class IDirect3DDevice9;
class IDirect3DVertexBuffer9;

class CWaveEffect : public IOutEffect {
public:
    static constexpr int kColumns = OutWaveMesh::kColumns;
    static constexpr int kRows = OutWaveMesh::kRows;
    static constexpr int kTriangles = OutWaveMesh::kTriangles;
    static constexpr int kVertices = OutWaveMesh::kVertices;
    using Vertex = OutWaveMesh::Vertex;

    explicit CWaveEffect(IDirect3DDevice9* device);
    ~CWaveEffect() override;

    bool Create() override;
    bool SetParameter(int32_t type, const wchar_t* name, const wchar_t* value) override;
    bool Render(void* texture) override;

    // The process-wide animation: renders so far and the current phase (0, 2, 4, 6 or 8).
    static int renderCount() { return OutWaveMesh::renderCount(); }
    static int phase() { return OutWaveMesh::phase(); }
    const std::vector<Vertex>& workingMesh() const { return m_work; }

private:
    IDirect3DDevice9* m_device;
    IDirect3DVertexBuffer9* m_vertices = nullptr;
    std::vector<Vertex> m_work;
};

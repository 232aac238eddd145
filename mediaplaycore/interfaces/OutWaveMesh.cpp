#include "interfaces/OutWaveMesh.h"

#include <mutex>

namespace {

constexpr float kCell = 20.0f / 3.0f;
constexpr float kHalfWidth = 400.0f;
constexpr float kHalfHeight = 300.0f;
constexpr int kPhaseCycle = 10;    // renders per phase
constexpr int kCollapseEvery = 20; // triangles: every tenth cell of a row

std::mutex animationMutex;
int renders = 0;
int currentPhase = 0;

std::vector<OutWaveMesh::Vertex> buildGrid()
{
    std::vector<OutWaveMesh::Vertex> grid;
    grid.reserve(OutWaveMesh::kVertices);
    for (int i = 0; i < OutWaveMesh::kRows; ++i) {
        for (int c = 0; c < OutWaveMesh::kColumns; ++c) {
            const float x0 = c * kCell - kHalfWidth, x1 = (c + 1) * kCell - kHalfWidth;
            const float y0 = i * kCell - kHalfHeight, y1 = (i + 1) * kCell - kHalfHeight;
            const float u0 = float(c) / OutWaveMesh::kColumns, u1 = float(c + 1) / OutWaveMesh::kColumns;
            const float q0 = 1.0f - float(i) / OutWaveMesh::kRows, q1 = 1.0f - float(i + 1) / OutWaveMesh::kRows;
            grid.insert(grid.end(), {{x0, y0, 0, u0, q0}, {x0, y1, 0, u0, q1}, {x1, y1, 0, u1, q1},
                                     {x0, y0, 0, u0, q0}, {x1, y1, 0, u1, q1}, {x1, y0, 0, u1, q0}});
        }
    }
    return grid;
}

} // namespace

const std::vector<OutWaveMesh::Vertex>& OutWaveMesh::base()
{
    static const std::vector<Vertex> grid = buildGrid();
    return grid;
}

int OutWaveMesh::advance()
{
    std::lock_guard<std::mutex> lock(animationMutex);
    if (++renders % kPhaseCycle == 1)
        currentPhase = (currentPhase + 2) % kPhaseCycle;
    return currentPhase;
}

int OutWaveMesh::renderCount()
{
    std::lock_guard<std::mutex> lock(animationMutex);
    return renders;
}

int OutWaveMesh::phase()
{
    std::lock_guard<std::mutex> lock(animationMutex);
    return currentPhase;
}

void OutWaveMesh::collapse(int phase, std::vector<Vertex>* work)
{
    *work = base();
    const int perRow = kColumns * 2;
    for (int t = 0; t < kTriangles; ++t) {
        const int number = t % perRow;
        if (number % kCollapseEvery == phase || number % kCollapseEvery == phase + 1)
            for (int k = 0; k < 3; ++k)
                (*work)[size_t(t) * 3 + k].x = 0.0f;
    }
}

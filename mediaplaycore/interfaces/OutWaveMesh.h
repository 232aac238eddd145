#pragma once
// The mesh of the "WaveEffect" output effect, shared by every renderer that
// draws it: the picture on a 120 x 90 grid over x -400..400 and y -300..300,
// with every tenth column of cells collapsed onto x = 0. Which columns
// collapse moves on every ten renders of any wave effect of the process.
#include <vector>

class OutWaveMesh {
public:
    struct Vertex {
        float x, y, z;
        float u, v;  // (0, 0) is the picture's top-left corner
    };
    static constexpr int kColumns = 120;
    static constexpr int kRows = 90;
    static constexpr int kTriangles = kColumns * kRows * 2;  // 21,600
    static constexpr int kVertices = kTriangles * 3;         // 64,800

    // The whole grid, row by row from the bottom, two triangles a cell.
    static const std::vector<Vertex>& base();
    // Counts one render and answers the phase it draws with (0, 2, 4, 6 or 8).
    static int advance();
    static int renderCount();
    static int phase();
    // The grid with the columns of this phase collapsed.
    static void collapse(int phase, std::vector<Vertex>* work);
};

#pragma once
// 4 x 4 matrices of the renderer in doubles, stored column by column as GL
// takes them. The camera follows the left-handed look-at and perspective of
// the other renderer of the contract, so one camera record shows the same
// picture on both.
#include <array>

struct RenderCamera;

class GlMatrix {
public:
    GlMatrix();  // identity
    static GlMatrix ortho(double left, double right, double bottom, double top, double nearPlane, double farPlane);
    // perspective(fov, aspect, near, far) x look-at(eye, at, up), left-handed.
    static GlMatrix camera(const RenderCamera& camera);
    // Model transforms (column vectors; angles in radians, turning as the
    // other renderer's rotation helpers do).
    static GlMatrix scaling(double s);
    static GlMatrix translation(double x, double y, double z);
    static GlMatrix rotationX(double angle);
    static GlMatrix rotationY(double angle);
    static GlMatrix rotationZ(double angle);
    // Turns clip space upside down (for targets stored top row first).
    GlMatrix flippedY() const;

    GlMatrix operator*(const GlMatrix& other) const;
    double at(int row, int column) const { return m[column * 4 + row]; }
    // (x, y, z, 1) through the matrix, divided by w.
    std::array<double, 3> project(double x, double y, double z) const;
    std::array<float, 16> toFloats() const;

    std::array<double, 16> m;
};

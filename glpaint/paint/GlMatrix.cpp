#include "paint/GlMatrix.h"

#include "interfaces/RenderTypes.h"

#include <cmath>

namespace {
using Vec3 = std::array<double, 3>;
Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 normalised(const Vec3& v)
{
    const double length = std::sqrt(dot(v, v));
    return length > 0 ? Vec3{v[0] / length, v[1] / length, v[2] / length} : v;
}
} // namespace

GlMatrix::GlMatrix() : m{}
{
    for (int i = 0; i < 4; ++i)
        m[i * 4 + i] = 1.0;
}

GlMatrix GlMatrix::ortho(double left, double right, double bottom, double top, double nearPlane, double farPlane)
{
    GlMatrix r;
    r.m[0] = 2.0 / (right - left);
    r.m[5] = 2.0 / (top - bottom);
    r.m[10] = -2.0 / (farPlane - nearPlane);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

GlMatrix GlMatrix::camera(const RenderCamera& c)
{
    const Vec3 eye{c.eye[0], c.eye[1], c.eye[2]};
    const Vec3 at{c.lookAt[0], c.lookAt[1], c.lookAt[2]};
    const Vec3 up{c.up[0], c.up[1], c.up[2]};
    const Vec3 z = normalised(minus(at, eye));
    const Vec3 x = normalised(cross(up, z));
    const Vec3 y = cross(z, x);
    // View: rows x, y, z with the eye moved to the origin (column vectors).
    GlMatrix view;
    for (int i = 0; i < 3; ++i) {
        view.m[i * 4 + 0] = x[i];
        view.m[i * 4 + 1] = y[i];
        view.m[i * 4 + 2] = z[i];
    }
    view.m[12] = -dot(x, eye);
    view.m[13] = -dot(y, eye);
    view.m[14] = -dot(z, eye);
    // Perspective: w takes the view depth, depth maps near..far to 0..1.
    const double yScale = 1.0 / std::tan(double(c.fieldOfView) / 2.0);
    const double xScale = c.aspect != 0.0f ? yScale / double(c.aspect) : yScale;
    const double n = c.nearPlane, f = c.farPlane;
    GlMatrix projection;
    projection.m = {};
    projection.m[0] = xScale;
    projection.m[5] = yScale;
    projection.m[10] = f != n ? f / (f - n) : 1.0;
    projection.m[11] = 1.0;
    projection.m[14] = f != n ? -n * f / (f - n) : 0.0;
    return projection * view;
}

GlMatrix GlMatrix::scaling(double s)
{
    GlMatrix r;
    r.m[0] = r.m[5] = r.m[10] = s;
    return r;
}

GlMatrix GlMatrix::translation(double x, double y, double z)
{
    GlMatrix r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

// Each rotation turns the two other axes: (a, b) -> (a cos - b sin, a sin + b cos).
static GlMatrix planeRotation(int a, int b, double angle)
{
    GlMatrix r;
    const double c = std::cos(angle), s = std::sin(angle);
    r.m[a * 4 + a] = c;
    r.m[b * 4 + a] = -s;
    r.m[a * 4 + b] = s;
    r.m[b * 4 + b] = c;
    return r;
}

GlMatrix GlMatrix::rotationX(double angle)
{
    return planeRotation(1, 2, angle);
}

GlMatrix GlMatrix::rotationY(double angle)
{
    return planeRotation(2, 0, angle);
}

GlMatrix GlMatrix::rotationZ(double angle)
{
    return planeRotation(0, 1, angle);
}

GlMatrix GlMatrix::flippedY() const
{
    GlMatrix r = *this;
    for (int column = 0; column < 4; ++column)
        r.m[column * 4 + 1] = -r.m[column * 4 + 1];
    return r;
}

GlMatrix GlMatrix::operator*(const GlMatrix& o) const
{
    GlMatrix r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(row, k) * o.at(k, column);
            r.m[column * 4 + row] = s;
        }
    return r;
}

std::array<double, 3> GlMatrix::project(double x, double y, double z) const
{
    const double in[4] = {x, y, z, 1.0};
    double out[4] = {};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k)
            out[row] += at(row, k) * in[k];
    const double w = out[3] != 0 ? out[3] : 1.0;
    return {out[0] / w, out[1] / w, out[2] / w};
}

std::array<float, 16> GlMatrix::toFloats() const
{
    std::array<float, 16> f;
    for (int i = 0; i < 16; ++i)
        f[i] = float(m[i]);
    return f;
}

#include "paint/GlPathGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void GlPathGeometry::addRect(Triangles& out, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                             float v1)
{
    out.push_back({x0, y0, u0, v0});
    out.push_back({x1, y0, u1, v0});
    out.push_back({x0, y1, u0, v1});
    out.push_back({x1, y0, u1, v0});
    out.push_back({x1, y1, u1, v1});
    out.push_back({x0, y1, u0, v1});
}

GlPathGeometry::Triangles GlPathGeometry::rects(const FillRect* rects, int count)
{
    Triangles out;
    for (int i = 0; rects && i < count; ++i) {
        const FillRect& r = rects[i];
        if (r.x2 > r.x1 && r.y2 > r.y1)
            addRect(out, float(r.x1), float(r.y1), float(r.x2), float(r.y2));
    }
    return out;
}

GlPathGeometry::Triangles GlPathGeometry::filledQuad(const PointRect& quad)
{
    auto rounded = [](const DPOINT& p) {
        return GlVectorPainter::Vertex{float(std::floor(p.x + 0.5)), float(std::floor(p.y + 0.5)), 0, 0};
    };
    const GlVectorPainter::Vertex tl = rounded(quad.pt[0]), tr = rounded(quad.pt[1]), bl = rounded(quad.pt[2]),
                                  br = rounded(quad.pt[3]);
    return {tl, tr, bl, tr, br, bl};
}

GlPathGeometry::Triangles GlPathGeometry::polyline(const std::vector<DPOINT>& points, int width, bool dotted)
{
    Triangles out;
    const int w = std::max(1, width);
    const int before = (w - 1) / 2, after = w / 2;
    int step = 0;
    // Runs of pixels with the same minor coordinate become one rectangle.
    for (size_t s = 0; s + 1 < points.size(); ++s) {
        const int x0 = int(std::lround(points[s].x)), y0 = int(std::lround(points[s].y));
        const int x1 = int(std::lround(points[s + 1].x)), y1 = int(std::lround(points[s + 1].y));
        const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        const bool xMajor = dx >= dy;
        const int steps = std::max(dx, dy);
        bool open = false;
        int runMajor0 = 0, runMajor1 = 0, runMinor = 0;
        auto flush = [&] {
            if (!open)
                return;
            const int lo = std::min(runMajor0, runMajor1), hi = std::max(runMajor0, runMajor1) + 1;
            if (xMajor)
                addRect(out, float(lo), float(runMinor - before), float(hi), float(runMinor + after + 1));
            else
                addRect(out, float(runMinor - before), float(lo), float(runMinor + after + 1), float(hi));
            open = false;
        };
        for (int i = (s == 0 ? 0 : 1); i <= steps; ++i, ++step) {
            if (dotted && step % 2 != 0) {
                flush();
                continue;
            }
            const double t = steps == 0 ? 0.0 : double(i) / steps;
            const int x = int(std::lround(x0 + (x1 - x0) * t));
            const int y = int(std::lround(y0 + (y1 - y0) * t));
            const int major = xMajor ? x : y, minor = xMajor ? y : x;
            if (open && minor == runMinor && !dotted) {
                runMajor1 = major;
                continue;
            }
            flush();
            open = true;
            runMajor0 = runMajor1 = major;
            runMinor = minor;
        }
        flush();
    }
    return out;
}

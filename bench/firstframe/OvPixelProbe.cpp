// Watches a region of an X display until its mean colour comes near a given
// one, and prints the moment it did (CLOCK_MONOTONIC, seconds), so that a
// driver can time "from this action to that picture" for any program alike.
//
//   ov_pixel_probe x y w h r g b tolerance timeout_ms
//
// It prints "ready" once it has read the region a first time (the driver
// acts only then), then "seen <seconds>" or "timeout". It reads the root
// window with XGetImage about once a millisecond: a frame of 40 ms is seen
// within a read or two of reaching the server.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Colour
{
    double r = 0, g = 0, b = 0;
};

Colour meanColour(Display *display, Window root, int x, int y, int w, int h)
{
    Colour mean;
    XImage *image = XGetImage(display, root, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image)
        return mean;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            mean.r += double((pixel >> 16) & 0xff);
            mean.g += double((pixel >> 8) & 0xff);
            mean.b += double(pixel & 0xff);
        }
    }
    XDestroyImage(image);
    const double count = double(w) * double(h);
    return {mean.r / count, mean.g / count, mean.b / count};
}

bool near(const Colour &a, const Colour &b, double tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 10) {
        std::fprintf(stderr, "usage: %s x y w h r g b tolerance timeout_ms\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const Colour want{std::atof(argv[5]), std::atof(argv[6]), std::atof(argv[7])};
    const double tolerance = std::atof(argv[8]);
    const double timeout = std::atof(argv[9]) / 1000.0;
    if (w <= 0 || h <= 0) {
        std::fprintf(stderr, "the region is empty\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const Colour first = meanColour(display, root, x, y, w, h);
    std::printf("ready %.0f %.0f %.0f\n", first.r, first.g, first.b);
    std::fflush(stdout);
    const double deadline = monotonicSeconds() + timeout;
    while (monotonicSeconds() < deadline) {
        if (near(meanColour(display, root, x, y, w, h), want, tolerance)) {
            std::printf("seen %.6f\n", monotonicSeconds());
            XCloseDisplay(display);
            return 0;
        }
        usleep(1000);
    }
    std::printf("timeout\n");
    XCloseDisplay(display);
    return 1;
}

#pragma once
// CPU references of the golden cases: the drawing formulas computed in
// doubles, test pictures, and the pixel checks.
#include "rendergolden/RenderGoldenHarness.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

namespace RenderGoldenReference {

using Check = std::function<testing::AssertionResult(const std::vector<uint32_t>&, int, int)>;

// 0..1 channels to 0xAARRGGBB, clamped and rounded.
uint32_t pack(double r, double g, double b, double a);

// Every pixel within tolerance of reference(x, y) (only where mask says, when
// given); alpha is compared unless checkAlpha is false.
Check pixelsMatch(std::function<uint32_t(int x, int y)> reference, int tolerance,
                  std::function<bool(int x, int y)> mask = {}, bool checkAlpha = true);
struct PixelAt {
    int x, y;
    uint32_t colour;
    bool alphaOnly = false;
};
Check pixelsAt(std::vector<PixelAt> expected, int tolerance = 0);

// Colour bars: eight bars of Y, U, V values across a 64 x 16 frame.
constexpr int kBarsWidth = 64;
constexpr int kBarsHeight = 16;
GoldenFrame colourBarsFrame(int pixelFormat);
// Bar i converted with R = Y + 1.140 V, G = Y - 0.395 U - 0.581 V, B = Y + 2.032 U.
uint32_t colourBar(int i);

// The main program's colour adjustment with brightness, contrast and
// saturation in -1..1 (0 leaves a value unchanged); alpha stays.
uint32_t adjusted(uint32_t argb, float brightness, float contrast, float saturation);
double featherFactor(double u, double v, double feather);
uint32_t darkCompensated(uint32_t argb, uint32_t dark);
// src over dst with the blend factors source alpha and one minus source alpha.
uint32_t sourceOver(uint32_t src, uint32_t dst);
// A colour with alpha a drawn over transparent black.
uint32_t premultipliedOverTransparent(uint32_t argb, double a);
// Bilinear sampling with clamped edges at (u, v) in 0..1.
uint32_t sampleBilinear(const std::vector<uint32_t>& pixels, int width, int height, double u, double v);
uint32_t average(uint32_t a, uint32_t b);
uint32_t scaled(uint32_t argb, double factor);
// The colour's brightness with the hue of (r, g, b) (BT.601 both ways).
uint32_t withHueOf(uint32_t argb, double r, double g, double b);

// The effect test picture: red from x, green from y, opaque (20 x 20).
uint32_t effectPictureAt(int x, int y);
std::vector<uint32_t> effectPicture();

// A 64 x 32 picture, opaque black on the left half and yellow on the right.
QImage halfBlackHalfYellow();

QRect inkBox(const std::vector<uint32_t>& pixels, int width, int height, uint32_t background);
std::string describe(const QRect& box);

} // namespace RenderGoldenReference

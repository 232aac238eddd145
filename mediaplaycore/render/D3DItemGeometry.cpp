#include "render/D3DItemGeometry.h"

std::string D3DItemGeometry::chooseTechnique(const DrawProperties& p, bool twoD)
{
    const VIDEO_PROPERTY& v = p.videoProperty;
    float brightness = v.brightness, contrast = v.contrast, saturation = v.saturation;
    if (p.hdrToSdr) {
        brightness = 0.08f;
        contrast = 0.5f;
        saturation = 0.6f;
    }
    const bool noClip = v.clipLeft == 0 && v.clipRight == 0 && v.clipTop == 0 && v.clipBottom == 0;
    const bool noExtras = !p.matteEnabled && !p.maskEnabled && !p.mapEnabled && v.cornerRounding == 0
        && !p.mirrorHorizontal && !p.mirrorVertical && !p.fourCorner && !p.darkCompensate;
    const char* suffix = twoD ? "_2D_Tech" : "_3D_Tech";
    if (noClip && noExtras && p.alphaChannel && !p.ycStretch && brightness == 0 && contrast == 0
        && saturation == 0 && v.alpha == 1.0f && v.feather == 0)
        return std::string("TextureColor") + suffix;
    if (noClip && noExtras && p.alphaChannel && v.feather == 0)
        return std::string("EffectLow") + suffix;
    if (noClip && noExtras)
        return std::string("EffectMiddle") + suffix;
    return std::string("EffectHigh") + suffix;
}

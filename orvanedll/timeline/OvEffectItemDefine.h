#pragma once
// The 26 key-frame effect kinds, one class per kind, each answering its key
// and its display name (the untranslated source text). Their parameter
// tables and registrations live in the source file.
#include "timeline/OvEffectItem.h"

namespace __EFfectItemDefine {

// Key of each kind, as stored in "type".
enum Kind {
    PositionKind, ZoomKind, RotateKind, VolumnKind, CutKind, ChromaKind, TransKind, FeatherKind, BorderKind,
    SplashKind, ShakeKind, AutoCutKind, KeyerKind, RGBGlueKind, KaleidoKind, FishEyeKind, VortexKind, MosaicKind,
    AmplificationKind, OffsetKind, BlurryKind, ZoomBlurKind, RotateBlurKind, OvShaowKind, OvSeniorRGBKind,
    OvMarqueeKind, KindCount
};

// The display name of a kind; empty for a key outside 0..25.
QString kindName(int kind);

#define OV_EFFECT_KIND_CLASS(Class)                                                                                   \
    class Class final : public OvEffectItem                                                                           \
    {                                                                                                                 \
    public:                                                                                                           \
        static constexpr int key = Class##Kind;                                                                       \
        using OvEffectItem::OvEffectItem;                                                                             \
        int type() const override { return key; }                                                                     \
        QString name() const override { return kindName(Class##Kind); }                                               \
    };

OV_EFFECT_KIND_CLASS(Position)
OV_EFFECT_KIND_CLASS(Zoom)
OV_EFFECT_KIND_CLASS(Rotate)
OV_EFFECT_KIND_CLASS(Volumn)
OV_EFFECT_KIND_CLASS(Cut)
OV_EFFECT_KIND_CLASS(Chroma)
OV_EFFECT_KIND_CLASS(Trans)
OV_EFFECT_KIND_CLASS(Feather)
OV_EFFECT_KIND_CLASS(Border)
OV_EFFECT_KIND_CLASS(Splash)
OV_EFFECT_KIND_CLASS(Shake)
OV_EFFECT_KIND_CLASS(AutoCut)
OV_EFFECT_KIND_CLASS(Keyer)
OV_EFFECT_KIND_CLASS(RGBGlue)
OV_EFFECT_KIND_CLASS(Kaleido)
OV_EFFECT_KIND_CLASS(FishEye)
OV_EFFECT_KIND_CLASS(Vortex)
OV_EFFECT_KIND_CLASS(Mosaic)
OV_EFFECT_KIND_CLASS(Amplification)
OV_EFFECT_KIND_CLASS(Offset)
OV_EFFECT_KIND_CLASS(Blurry)
OV_EFFECT_KIND_CLASS(ZoomBlur)
OV_EFFECT_KIND_CLASS(RotateBlur)
OV_EFFECT_KIND_CLASS(OvShaow)
OV_EFFECT_KIND_CLASS(OvSeniorRGB)
OV_EFFECT_KIND_CLASS(OvMarquee)

#undef OV_EFFECT_KIND_CLASS

} // namespace __EFfectItemDefine

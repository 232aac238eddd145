#pragma once
// The effects area behind the render effects seam of the stage: it turns
// the picture handle a texture parameter names into the picture and binds
// a cover effect's "coverImage" to its file's cover shape, so the shape is
// what the effect's pack saves and reads. Installed while the library is
// loaded.
#include "stage/OvRenderEffects.h"

class OvEffectArea : public OvRenderEffects
{
public:
    OvEffectArea();
    ~OvEffectArea() override;
    OvEffectArea(const OvEffectArea &) = delete;
    OvEffectArea &operator=(const OvEffectArea &) = delete;

    QImage effectPicture(const QVariant &value) const override;
    void bindCoverShape(OvRenderEffectObj &effect, OvRenderRectBase *rect) override;
};

#include "effects/OvEffectArea.h"

#include "programs/OvEffectImage.h"

namespace {
// The area is there as soon as the library is.
OvEffectArea installed;
} // namespace

OvEffectArea::OvEffectArea()
{
    install(this);
}

OvEffectArea::~OvEffectArea()
{
    if (shared() == this)
        install(nullptr);
}

QImage OvEffectArea::effectPicture(const QVariant &value) const
{
    // Only a live handle of this process counts: a number is no picture.
    const std::shared_ptr<OvEffectImage> image = OvEffectImage::find(value.toString());
    return image ? image->image() : QImage();
}

#include "effects/OvEffectArea.h"

#include "effects/OvCoverShape.h"
#include "programs/OvEffectImage.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"

#include <QPointer>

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

void OvEffectArea::bindCoverShape(OvRenderEffectObj &effect, OvRenderRectBase *rect)
{
    QPointer<OvProgramFileItem> file = rect ? dynamic_cast<OvProgramFileItem *>(rect->info().owner) : nullptr;
    if (!file)
        return;
    effect.binder().bind(
        QStringLiteral("coverImage"),
        [file] { return file ? QVariant(coverShapeToString(file->record().coverShape)) : QVariant(); },
        [file](const QVariant &value) {
            if (file)
                coverShapeFromString(value.toString(), file->record().coverShape);
        });
}

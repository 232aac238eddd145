#include "programs/OvProgramFileLook.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramLog.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"

#include "interfaces/IOrvaneRenderItem.h"

#include <QSet>

namespace {

// The bars of a kept aspect are the canvas's own black.
constexpr int ratioBarColour = int(0xff000000u);

} // namespace

VIDEO_PROPERTY OvProgramFileLook::pictureOf(const st_ProgramFileInfoStru &record)
{
    VIDEO_PROPERTY property{};
    property.alpha = record.fAlpha;
    property.brightness = record.fBright;
    property.contrast = record.fContrast;
    property.saturation = record.fSaturation;
    property.clipLeft = record.clipLeft;
    property.clipRight = record.clipRight;
    property.clipTop = record.clipUp;
    property.clipBottom = record.clipDown;
    return property;
}

void OvProgramFileLook::apply(OvProgramFileItem *file)
{
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    if (!rect)
        return;
    applyPicture(file);
    applyMirror(file);
    applyKeepAspect(file);
    applyAlphaChannel(file);
    rect->setLocked(file->record().locked, true);
}

void OvProgramFileLook::applyPicture(OvProgramFileItem *file)
{
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    if (!rect)
        return;
    const st_ProgramFileInfoStru &record = file->record();
    // The fade's resting level is the file's opacity, so that a switch that
    // only cuts this rectangle leaves it as the operator set it.
    rect->resetEffectAlpha(record.fAlpha);
    rect->setVideoProperty(pictureOf(record), true);
    if (IOrvaneRenderItem *item = rect->renderItem())
        item->SetClipStretch(record.clipStretch ? 1 : 0);
}

void OvProgramFileLook::applyMirror(OvProgramFileItem *file)
{
    IOrvaneRenderItem *item = file ? file->renderItem() : nullptr;
    if (!item)
        return;
    item->SetMirrorVertical(file->record().vMirror ? 1 : 0);
    item->SetMirrorHorizontal(file->record().hMirror ? 1 : 0);
}

void OvProgramFileLook::applyKeepAspect(OvProgramFileItem *file)
{
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    if (!rect)
        return;
    rect->setRatioInfo(0.0f, ratioBarColour);
    rect->setRatioEnabled(file->record().keepAspect, file->record().transparent);
}

void OvProgramFileLook::applyAlphaChannel(OvProgramFileItem *file)
{
    if (OvRenderRectBase *rect = file ? file->renderRect() : nullptr)
        rect->setAlphaChannelEnabled(file->record().startAlpha);
}

QStringList OvProgramFileLook::unapplied(const OvProgramFileItem *file)
{
    QStringList missing;
    if (!file)
        return missing;
    const st_ProgramFileInfoStru &record = file->record();
    if (!record.resourceid.isEmpty() && !file->mediaItem())
        missing.append(QStringLiteral("its media %1 is missing").arg(record.resourceid));
    // Most files carry no effects: nothing to compare with what is drawn.
    if (record.effects.childCount() == 0)
        return missing;
    QSet<int> drawn;
    if (OvRenderRectBase *rect = file->renderRect()) {
        for (const auto &effect : rect->effectObjList())
            if (effect)
                drawn.insert(effect->type());
    }
    for (const OvDataPack &effect : record.effects.children()) {
        const int type = effect.value(QStringLiteral("type")).toInt();
        if (!drawn.contains(type))
            missing.append(QStringLiteral("effect %1 is not drawn").arg(type));
    }
    return missing;
}

void OvProgramFileLook::reportUnapplied(const OvProgramFileItem *file)
{
    const QStringList missing = unapplied(file);
    if (missing.isEmpty())
        return;
    qCWarning(lcProgram, "file %s (%s) was rebuilt with the rest of its settings: %s",
              qPrintable(file->record().name), qPrintable(file->guid()),
              qPrintable(missing.join(QStringLiteral("; "))));
}

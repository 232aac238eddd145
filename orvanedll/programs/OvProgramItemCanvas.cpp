// Placing a program's files on its canvas, clearing them again, and finding
// the files under a point of the canvas.
#include "programs/OvProgramItem.h"

#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "media/OvRenderRectOwner.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileLook.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStageItem.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QStringBuilder>

#include <algorithm>

namespace {

constexpr unsigned long audioKind = 0x2;
constexpr unsigned long playListKind = 0x400;
constexpr unsigned long debugKind = 0x200;
// PowerPoint, Word and Excel: their page labels go on a text mask.
constexpr unsigned long textMaskKinds = 0xA040;

OvMediaItemBase *mediaOf(OvProgramFileItem *file)
{
    auto *single = dynamic_cast<OvProgramSingleFile *>(file);
    return single ? single->media() : nullptr;
}

// A placed subtitle moves by the core's scrolling-text effect on its
// rectangle, and its rectangle takes the area's own shape.
void attachSubtitleScroll(OvProgramFileItem *file, OvRenderRectBase *rect)
{
    if (auto *subtitle = qobject_cast<OvSubtitleMediaItem *>(mediaOf(file)))
        subtitle->applyScrollParams(rect);
    file->record().keepAspect = false;
}

} // namespace

OvRenderRectBase *OvProgramItem::renderFileOnCanvas(OvProgramFileItem *file, const PointRect &placement,
                                                    bool visible)
{
    if (!file || !m_canvas)
        return nullptr;
    st_ProgramFileInfoStru &record = file->record();
    record.position = placement;
    const OvPointRectGeometry::FittedSize size =
        OvPointRectGeometry::fitAspectSize(record.width, record.height, record.fAspect);
    record.fAspect = size.aspect;
    const QString shownName = file->mediaType() & playListKind ? record.name.left(8) : record.name;

    // The file's earlier rectangles go before the new one is made, their
    // render item out of the core program too: it would go on drawing the
    // file where it stood.
    if (IOrvaneRenderItem *earlier = file->renderItem())
        deleteRenderItem(earlier);
    file->removeRect();
    st_RenderRectInfo info;
    info.owner = file;
    info.source = file->renderCore() ? file->renderCore() : file->coreObj();
    info.destination = m_canvas;
    info.sourceKind = st_RenderRectInfo::SourceFile;
    info.srcRect = file->sourceRect();
    info.dstRect = placement;
    info.visible = visible;
    info.group = isOutput() ? st_RenderRectInfo::GroupRealStage : st_RenderRectInfo::GroupPreEditStage;
    info.angle = OvPointRectGeometry::rotationDegrees(placement);
    info.sourceWidth = size.width;
    info.sourceHeight = size.height;
    if (OvMediaItemBase *media = mediaOf(file))
        info.hdrToSdr = media->hdrToSdr();
    OvRenderRectManager *manager = OvRenderRectManager::instance();
    // Sound has no picture to fade or cut: its rectangle is a window
    // delegate whose switch effectors stay off.
    const bool audio = file->mediaType() == audioKind;
    OvRenderRectBase *rect = audio ? manager->addRenderRectDelegate(info) : manager->addRenderRect(info);
    if (!rect)
        return nullptr;
    if (audio) {
        for (const auto &effector : rect->effectorList()) {
            effector->setAlphaEnabled(false);
            effector->setVolumeEnabled(false);
        }
    }
    // Named first, so that its frames carry its name in the core's logs.
    // Joined in one piece: a program of many files names as many rectangles.
    rect->setName(QLatin1String("File[") % shownName % QLatin1String("]->Canvas[") % m_canvas->name()
                  % QLatin1Char(']'));
    if (file->mediaType() & textMaskKinds)
        file->addTextMask(m_canvas);
    if (file->mediaType() & MT_Subtitle)
        attachSubtitleScroll(file, rect);
    PLAY_PROPERTY play = file->currentPlayProperty();
    rect->setPlayProperty(play);
    // A new rectangle starts from the core's defaults; the record's look
    // (picture, mirror, aspect, alpha, lock) and its saved effects are the
    // file's.
    OvProgramFileLook::apply(file);
    OvProgramFileEffects::applySavedEffects(file);
    return rect;
}

void OvProgramItem::dropCanvasRects()
{
    if (!m_canvas)
        return;
    OvAbstractRenderObject *canvas = m_canvas;
    if (OvRenderRectManager *rects = Instance<OvRenderRectManager>::existing())
        rects->removeRenderRect([canvas](OvRenderRectBase *rect) { return rect->info().destination == canvas; });
}

bool OvProgramItem::addProgFile(OvProgramLayerItem *layer, const FilePtr &file, bool visible)
{
    if (!layer || !file)
        return false;
    const bool shown = file->mediaType() == audioKind ? false : visible;
    OvRenderRectBase *rect = renderFileOnCanvas(file.get(), file->record().position, shown);
    if (!rect)
        return false;
    if (IOrvaneRenderItem *item = rect->renderItem()) {
        // The program takes the item over from the player object's own list.
        item->AddRef();
        if (IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player())
            player->RemoveRenderItem(item);
        addRenderItem(item);
        file->holdRenderItem(item);
    }
    layer->addFile(file);
    if (file->playState() == OvProgramFileItem::CloseOnAdd)
        file->closeCore();
    return true;
}

int OvProgramItem::clearContent(bool removeLayers, bool includeLocked)
{
    for (OvProgramFileItem *file : getAllFiles()) {
        if (!includeLocked && file->isLocked())
            continue;
        file->setVisible(false);
        if (OvRenderRectBase *rect = file->renderRect())
            rect->setFrameVisible(OvRenderRectBase::Border, false);
    }
    int kept = 0;
    for (const LayerPtr &layer : getLayers()) {
        if (layer->isLocked() && !includeLocked)
            continue;
        auto files = layer->fileList();
        std::stable_partition(files.begin(), files.end(),
                              [](const FilePtr &file) { return file->mediaType() & debugKind; });
        for (const FilePtr &file : files) {
            if (file->isLocked() && !removeLayers && !includeLocked) {
                ++kept;
                continue;
            }
            if (IOrvaneRenderItem *item = file->renderItem())
                deleteRenderItem(item);
            layer->removeFile(file.get());
        }
        layer->removeAllLabels();
    }
    if (removeLayers)
        clearLayer();
    return kept;
}

void OvProgramItem::getFileItemsHitPoint(const DPOINT &point, QList<OvProgramFileItem *> &list) const
{
    QList<OvProgramFileItem *> audio;
    for (OvProgramFileItem *file : getAllFiles()) {
        if (!file->isRenderRectVisible())
            continue;
        if (!OvPointRectGeometry::containsPoint(file->renderRectPosition(), point))
            continue;
        (file->mediaType() == audioKind ? audio : list).append(file);
    }
    list.append(audio);
}

OvProgramFileItem *OvProgramItem::getTopFileItemHitPoint(const DPOINT &point) const
{
    QList<OvProgramFileItem *> hits;
    getFileItemsHitPoint(point, hits);
    return hits.isEmpty() ? nullptr : hits.last();
}

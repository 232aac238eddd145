// Placing a program's files on its canvas, clearing them again, and finding
// the files under a point of the canvas.
#include "programs/OvProgramItem.h"

#include "programs/OvCanvasRenderObject.h"

#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "media/OvRenderRectOwner.h"
#include "media/OvSubtitleMediaItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStageItem.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <algorithm>

namespace {

constexpr unsigned long audioKind = 0x2;
constexpr unsigned long playListKind = 0x400;
constexpr unsigned long debugKind = 0x200;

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

OvProgramFileRect *OvProgramItem::renderFileOnCanvas(OvProgramFileItem *file, const PointRect &placement,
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

    OvProgramFileRect rect;
    rect.destination = placement;
    rect.visible = visible;
    rect.name = QStringLiteral("File[%1]->Canvas[%2]").arg(shownName, m_canvas->name());
    rect.rotation = OvPointRectGeometry::rotationDegrees(placement);
    rect.width = size.width;
    rect.height = size.height;
    rect.stageKind = isOutput() ? 2 : 1;
    // setRect removes the file's earlier rectangle.
    if (OvRenderRectBase *shown = makeRenderRect(file, placement, visible)) {
        shown->setName(rect.name);
        rect.renderRect = shown;
        rect.renderRectId = shown->id();
        rect.renderItem = shown->renderItem();
        if (file->mediaType() & MT_Subtitle)
            attachSubtitleScroll(file, shown);
    }
    file->setRect(rect);
    return &file->rect();
}

OvRenderRectBase *OvProgramItem::makeRenderRect(OvProgramFileItem *file, const PointRect &placement, bool visible)
{
    if (!m_player || !file->coreObj())
        return nullptr;
    if (!m_canvasObject || static_cast<OvCanvasRenderObject *>(m_canvasObject.get())->canvas() != m_canvas)
        m_canvasObject = std::make_unique<OvCanvasRenderObject>(m_canvas);
    st_RenderRectInfo info;
    info.owner = dynamic_cast<OvRenderRectOwner *>(file);
    info.source = file->coreObj();
    info.destination = m_canvasObject.get();
    info.sourceKind = st_RenderRectInfo::SourceFile;
    info.srcRect = file->sourceRect();
    info.dstRect = placement;
    info.visible = visible;
    info.group = isOutput() ? 2 : 1;
    info.angle = OvPointRectGeometry::rotationDegrees(placement);
    info.sourceWidth = file->record().width;
    info.sourceHeight = file->record().height;
    if (OvMediaItemBase *media = mediaOf(file))
        info.hdrToSdr = media->hdrToSdr();
    OvRenderRectManager *manager = OvRenderRectManager::instance();
    // Sound has no picture to fade or cut: its rectangle is a window
    // delegate whose switch effectors stay off.
    const bool audio = file->mediaType() == audioKind;
    OvRenderRectBase *shown = audio ? manager->addRenderRectDelegate(info) : manager->addRenderRect(info);
    if (!shown)
        return nullptr;
    if (audio) {
        for (const auto &effector : shown->effectorList()) {
            effector->setAlphaEnabled(false);
            effector->setVolumeEnabled(false);
        }
    }
    PLAY_PROPERTY play = file->playProperty();
    shown->setPlayProperty(play);
    return shown;
}

void OvProgramItem::dropCanvasRects()
{
    if (!m_canvasObject)
        return;
    OvAbstractRenderObject *canvas = m_canvasObject.get();
    if (OvRenderRectManager *rects = OvRenderRectManager::instance())
        rects->removeRenderRect([canvas](OvRenderRectBase *rect) { return rect->info().destination == canvas; });
    m_canvasObject.reset();
}

bool OvProgramItem::addProgFile(OvProgramLayerItem *layer, const FilePtr &file, bool visible)
{
    if (!layer || !file)
        return false;
    const bool shown = file->mediaType() == audioKind ? false : visible;
    OvProgramFileRect *rect = renderFileOnCanvas(file.get(), file->record().position, shown);
    if (!rect)
        return false;
    if (rect->renderItem) {
        // The program takes the item over from the player object's own list.
        rect->renderItem->AddRef();
        m_player->RemoveRenderItem(rect->renderItem);
        addRenderItem(rect->renderItem);
        file->holdRenderItem(rect->renderItem);
    }
    layer->addFile(file);
    if (file->playState() == OvProgramFileItem::CloseOnAdd)
        file->closeCore();
    return true;
}

int OvProgramItem::clearContent(bool removeLayers, bool includeLocked)
{
    for (OvProgramFileItem *file : getAllFiles()) {
        if (includeLocked || !file->isLocked())
            file->setVisible(false);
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
            if (file->hasRect() && file->rect().renderItem)
                deleteRenderItem(file->rect().renderItem);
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
        if (!file->hasRect() || !file->rect().visible)
            continue;
        if (!OvPointRectGeometry::containsPoint(file->rect().destination, point))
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

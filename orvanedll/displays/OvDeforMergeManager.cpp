#include "displays/OvDeforMergeManager.h"

#include "displays/OvDeforMergePage.h"
#include "displays/OvDeforMergeStreams.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvRenderImageMaker.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvRenderRectBase.h"
#include "warpblend/CColorAdjust.h"
#include "warpblend/CImageWarp.h"

#include <QEvent>
#include <QReadLocker>
#include <QWriteLocker>

#include <utility>

namespace {

MEMORY_IMAGE_INFO warpPictureOf(const CImageWarp &warp)
{
    MEMORY_IMAGE_INFO picture{};
    picture.data = reinterpret_cast<const uint8_t *>(warp.GetWarpMap());
    picture.width = kWarpMapSide;
    picture.height = kWarpMapSide;
    picture.dataSize = kWarpMapSide * kWarpMapSide * 2 * int(sizeof(float));
    return picture;
}

MEMORY_IMAGE_INFO blendPictureOf(const CColorAdjust &merge)
{
    MEMORY_IMAGE_INFO picture{};
    picture.data = merge.GetAlphaMap();
    if (picture.data) {
        picture.width = merge.MapWidth();
        picture.height = merge.MapHeight();
        picture.dataSize = merge.MapWidth() * merge.MapHeight() * 4;
    }
    return picture;
}

} // namespace

OvDeforMergeManager::OvDeforMergeManager()
{
    OvMsgEngine::instance()->subscribe(this, projectClosingMessage);
}

OvDeforMergeManager::~OvDeforMergeManager()
{
    clear();
}

int OvDeforMergeManager::tupleIndex(OvMonitorItem *output) const
{
    for (int i = 0; i < tuples.size(); ++i)
        if (tuples.at(i).monitor == output)
            return i;
    return -1;
}

void OvDeforMergeManager::swapTuple(OvMonitorItem *output, DeforMergeTuple tuple)
{
    tuple.monitor = output;
    // The replaced objects go when the last holder drops them, outside the lock.
    DeforMergeTuple replaced;
    QWriteLocker locker(&lock);
    const int at = tupleIndex(output);
    if (at >= 0)
        replaced = tuples.takeAt(at);
    tuples.append(std::move(tuple));
    tupleCount.store(tuples.size(), std::memory_order_release);
    locker.unlock();
}

void OvDeforMergeManager::watchDeforMergeTuple(OvMonitorItem *output, const QString &warpStream,
                                               const QString &mergeStream)
{
    DeforMergeTuple tuple;
    tuple.warp = createDeforByStream(warpStream);
    tuple.merge = createMergeByStream(mergeStream, output);
    swapTuple(output, std::move(tuple));
}

void OvDeforMergeManager::watchDeforMergeTuple(OvMonitorItem *output, std::shared_ptr<CImageWarp> warp,
                                               std::shared_ptr<CColorAdjust> merge)
{
    if (merge && merge->GetAlphaMap())
        mergeSizes.insert(output, QSize(merge->MapWidth(), merge->MapHeight()));
    swapTuple(output, DeforMergeTuple{std::move(merge), std::move(warp), output});
    if (!output)
        return;
    st_MonitorInfoStru &record = output->getInfo();
    record.deformation = getDeforStream(output);
    record.merge = getMergeStream(output);
}

std::shared_ptr<CImageWarp> OvDeforMergeManager::createDeforByStream(const QString &text)
{
    return OvDeforMergeStreams::readWarp(text);
}

std::shared_ptr<CColorAdjust> OvDeforMergeManager::createMergeByStream(const QString &text, OvMonitorItem *output)
{
    QSize size;
    std::shared_ptr<CColorAdjust> merge = OvDeforMergeStreams::readMerge(text, &size);
    if (merge)
        mergeSizes.insert(output, size);
    return merge;
}

QString OvDeforMergeManager::getDeforStream(const std::shared_ptr<CImageWarp> &warp) const
{
    return OvDeforMergeStreams::writeWarp(warp.get());
}

QString OvDeforMergeManager::getMergeStream(const std::shared_ptr<CColorAdjust> &merge, QSize size) const
{
    return OvDeforMergeStreams::writeMerge(merge.get(), size);
}

QString OvDeforMergeManager::getDeforStream(OvMonitorItem *output) const
{
    return getDeforStream(deforMergeTuple(output).warp);
}

QString OvDeforMergeManager::getMergeStream(OvMonitorItem *output) const
{
    return getMergeStream(deforMergeTuple(output).merge, getMergeSize(output));
}

QSize OvDeforMergeManager::getMergeSize(OvMonitorItem *output) const
{
    return mergeSizes.value(output, defaultMergeSize());
}

void OvDeforMergeManager::watchMergeSize(OvMonitorItem *output)
{
    if (!output)
        return;
    const st_MonitorInfoStru &record = output->getInfo();
    mergeSizes.insert(output, QSize(int(record.width), int(record.height)));
}

void OvDeforMergeManager::removeWatchData(OvMonitorItem *output)
{
    DeforMergeTuple removed;
    {
        QWriteLocker locker(&lock);
        const int at = tupleIndex(output);
        if (at >= 0)
            removed = tuples.takeAt(at);
        tupleCount.store(tuples.size(), std::memory_order_release);
    }
    mergeSizes.remove(output);
}

DeforMergeTuple OvDeforMergeManager::deforMergeTuple(OvMonitorItem *output) const
{
    QReadLocker locker(&lock);
    const int at = tupleIndex(output);
    return at >= 0 ? tuples.at(at) : DeforMergeTuple{};
}

bool OvDeforMergeManager::hasTuple(OvMonitorItem *output) const
{
    if (tupleCount.load(std::memory_order_acquire) == 0)
        return false;
    QReadLocker locker(&lock);
    return tupleIndex(output) >= 0;
}

void OvDeforMergeManager::getDeforMergeData(OvMonitorItem *output, MEMORY_IMAGE_INFO *warpPicture,
                                            const PointRect *source, PointRect *target,
                                            MEMORY_IMAGE_INFO *blendPicture) const
{
    QReadLocker locker(&lock);
    const int at = tupleIndex(output);
    if (at < 0)
        return;
    const DeforMergeTuple &tuple = tuples.at(at);
    if (tuple.warp) {
        if (warpPicture) {
            const MEMORY_IMAGE_INFO map = warpPictureOf(*tuple.warp);
            warpPicture->data = map.data;
            warpPicture->width = map.width;
            warpPicture->height = map.height;
            warpPicture->dataSize = map.dataSize;
        }
        if (source && target) {
            float r[4];
            tuple.warp->GetOriRangeRatio(&r[0], &r[1], &r[2], &r[3]);
            *target = adapteDstRect(r[0], r[1], r[2], r[3], *source);
        }
    }
    // The blend map's size is the object's own, which its map was made at.
    if (tuple.merge && blendPicture) {
        const MEMORY_IMAGE_INFO map = blendPictureOf(*tuple.merge);
        blendPicture->data = map.data;
        blendPicture->width = map.width;
        blendPicture->height = map.height;
        blendPicture->dataSize = map.dataSize;
    }
}

void OvDeforMergeManager::updateMonitorDstRect(OvMonitorItem *output) const
{
    const std::shared_ptr<CImageWarp> warp = deforMergeTuple(output).warp;
    if (!warp || !output)
        return;
    float r[4];
    warp->GetOriRangeRatio(&r[0], &r[1], &r[2], &r[3]);
    for (OvRenderRectBase *rect : output->canvasToWindowRects())
        rect->setDeforMapDstRect(adapteDstRect(r[0], r[1], r[2], r[3], rect->dstRect()));
}

void OvDeforMergeManager::updateMonitorDeforMergeView(OvMonitorItem *output, OvRenderRectBase *rect) const
{
    if (!rect || !hasTuple(output))
        return;
    // The copies keep both objects alive while the item copies their maps.
    const DeforMergeTuple tuple = deforMergeTuple(output);
    IOrvaneRenderItem *item = rect->renderItem();
    rect->setDeforMergeEnable(true);
    if (item) {
        const MEMORY_IMAGE_INFO none{};
        const MEMORY_IMAGE_INFO warpMap = tuple.warp ? warpPictureOf(*tuple.warp) : none;
        item->SetDeforMapImage(&warpMap);
        const MEMORY_IMAGE_INFO blendMap = tuple.merge ? blendPictureOf(*tuple.merge) : none;
        item->SetMaskImageData(&blendMap);
        item->SetMaskReversed(0);
        item->SetMaskEnabled(blendMap.data ? 1 : 0);
    }
    if (tuple.warp) {
        float r[4];
        tuple.warp->GetOriRangeRatio(&r[0], &r[1], &r[2], &r[3]);
        rect->setDeforMapDstRect(adapteDstRect(r[0], r[1], r[2], r[3], rect->dstRect()));
    }
}

void OvDeforMergeManager::clear()
{
    QList<DeforMergeTuple> dropped;
    {
        QWriteLocker locker(&lock);
        dropped.swap(tuples);
        tupleCount.store(0, std::memory_order_release);
    }
    mergeSizes.clear();
    pageMap.clear();
}

void OvDeforMergeManager::watchWinRenderCore(IOrvaneFile *file, std::shared_ptr<OvRenderImageMaker> maker)
{
    QWriteLocker locker(&lock);
    winCoreMakers.insert(file, std::move(maker));
}

void OvDeforMergeManager::watchOutputRenderCore(IOrvaneFile *file, std::shared_ptr<OvRenderImageMaker> maker)
{
    QWriteLocker locker(&lock);
    outputCoreMakers.insert(file, std::move(maker));
}

void OvDeforMergeManager::removeRenderCore(IOrvaneFile *file)
{
    QWriteLocker locker(&lock);
    if (winCoreMakers.contains(file))
        winCoreMakers.remove(file);
    else
        outputCoreMakers.remove(file);
}

std::shared_ptr<OvRenderImageMaker> OvDeforMergeManager::renderWinCoreMaker(IOrvaneFile *file) const
{
    QReadLocker locker(&lock);
    return winCoreMakers.value(file);
}

std::shared_ptr<OvRenderImageMaker> OvDeforMergeManager::renderOutputCoreMaker(IOrvaneFile *file) const
{
    QReadLocker locker(&lock);
    return outputCoreMakers.value(file);
}

bool OvDeforMergeManager::answerImageRequest(IOrvaneFile *file, void *timeRecord, void *sample) const
{
    std::shared_ptr<OvRenderImageMaker> maker = renderWinCoreMaker(file);
    if (!maker)
        maker = renderOutputCoreMaker(file);
    if (!maker)
        return false;
    // The shared pointer keeps the maker while it answers, even if its table
    // entry is replaced meanwhile.
    maker->answerImageRequest(file, timeRecord, sample);
    return true;
}

void OvDeforMergeManager::customEvent(QEvent *event)
{
    if (int(event->type()) != projectClosingMessage)
        return;
    const QMap<OvMonitorItem *, OvDeforMergePage *> pages = std::exchange(pageMap, {});
    for (OvDeforMergePage *page : pages)
        delete page;
}

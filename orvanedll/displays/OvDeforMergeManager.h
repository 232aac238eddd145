#pragma once
// Keeps each output's warp and blend objects (our warp engines), reads and
// writes them as the record's "deformation" and "merge" streams, hands their
// maps to the render rectangles that show the output, and keeps the blend
// map size of each output. Process-wide (Instance, provider slot 25).
//
// Streams are decoded and objects built outside the lock; only the swap of
// an output's tuple takes the write lock, so the picture requests of the
// player core's source threads (the image-maker look-ups) never wait for a
// large stream.
#include "displays/DeforMergeTuple.h"
#include "interfaces/PlayerTypes.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QReadWriteLock>
#include <QSize>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

class OvDeforMergePage;
class OvRenderImageMaker;
class OvRenderRectBase;
struct IOrvaneFile;

class OvDeforMergeManager : public QObject
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    static constexpr int projectClosingMessage = 1159;
    static constexpr QSize defaultMergeSize() { return QSize(1920, 1080); }

    OvDeforMergeManager();
    ~OvDeforMergeManager() override;

    // Reads both streams and makes them the output's tuple (an unreadable
    // stream gives an empty object). The record is not touched.
    void watchDeforMergeTuple(OvMonitorItem *output, const QString &warpStream, const QString &mergeStream);
    // Makes the objects the output's tuple and writes their streams into the
    // output's record ("deformation", "merge").
    void watchDeforMergeTuple(OvMonitorItem *output, std::shared_ptr<CImageWarp> warp,
                              std::shared_ptr<CColorAdjust> merge);

    std::shared_ptr<CImageWarp> createDeforByStream(const QString &text);
    // On success the output's merge size becomes the stream's.
    std::shared_ptr<CColorAdjust> createMergeByStream(const QString &text, OvMonitorItem *output);
    QString getDeforStream(const std::shared_ptr<CImageWarp> &warp) const;
    QString getMergeStream(const std::shared_ptr<CColorAdjust> &merge, QSize size) const;
    QString getDeforStream(OvMonitorItem *output) const;
    QString getMergeStream(OvMonitorItem *output) const;

    QSize getMergeSize(OvMonitorItem *output) const;
    void watchMergeSize(OvMonitorItem *output);
    void removeWatchData(OvMonitorItem *output);
    // The output's tuple (copies of its shared objects); empty when none.
    DeforMergeTuple deforMergeTuple(OvMonitorItem *output) const;
    bool hasTuple(OvMonitorItem *output) const;

    // Fills what is given of the output's warp map (257 × 257 float pairs),
    // its target rectangle (from the source rectangle) and its blend map
    // (BGRA of the blend object's own size). Nothing is written without a
    // tuple. The maps stay valid while the objects live: a caller that keeps
    // them past a tuple change holds deforMergeTuple's copies.
    void getDeforMergeData(OvMonitorItem *output, MEMORY_IMAGE_INFO *warpPicture, const PointRect *source,
                           PointRect *target, MEMORY_IMAGE_INFO *blendPicture) const;
    void updateMonitorDstRect(OvMonitorItem *output) const;
    // Feeds the output's warp and blend to the rectangle's render item:
    // warp and blend on, the warp map and its target rectangle, the blend map
    // as the item's cover; an object the tuple lacks is taken off the item.
    // Without a tuple nothing changes.
    void updateMonitorDeforMergeView(OvMonitorItem *output, OvRenderRectBase *rect) const;

    QMap<OvMonitorItem *, OvDeforMergePage *> &getPageMap() { return pageMap; }
    void clear();

    void watchWinRenderCore(IOrvaneFile *file, std::shared_ptr<OvRenderImageMaker> maker);
    void watchOutputRenderCore(IOrvaneFile *file, std::shared_ptr<OvRenderImageMaker> maker);
    void removeRenderCore(IOrvaneFile *file);
    std::shared_ptr<OvRenderImageMaker> renderWinCoreMaker(IOrvaneFile *file) const;
    std::shared_ptr<OvRenderImageMaker> renderOutputCoreMaker(IOrvaneFile *file) const;
    // A player-core picture request for a file no media item made: the
    // window's maker first, the output's second, answered outside the lock
    // (the maker decodes and builds there). False when neither has the file.
    bool answerImageRequest(IOrvaneFile *file, void *timeRecord, void *sample) const;

    static PointRect adapteDstRect(float r0, float r1, float r2, float r3, const PointRect &rect);
    static QPoint adapteMergePoint(const PointRect &rect, float width, float height, const QPoint &point);
    static QVector<PointRect> adaptePointRectWithSacale(float width, float height);

protected:
    void customEvent(QEvent *event) override;

private:
    void swapTuple(OvMonitorItem *output, DeforMergeTuple tuple);
    int tupleIndex(OvMonitorItem *output) const;

    mutable QReadWriteLock lock{QReadWriteLock::Recursive};
    QMap<IOrvaneFile *, std::shared_ptr<OvRenderImageMaker>> winCoreMakers;
    QMap<IOrvaneFile *, std::shared_ptr<OvRenderImageMaker>> outputCoreMakers;
    QList<DeforMergeTuple> tuples;
    // The size of `tuples`, changed under the write lock: most layouts warp
    // nothing, and each of their screens asks while it loads and is shown.
    std::atomic<int> tupleCount{0};
    QMap<OvMonitorItem *, QSize> mergeSizes;
    QMap<OvMonitorItem *, OvDeforMergePage *> pageMap;
};

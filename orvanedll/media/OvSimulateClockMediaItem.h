#pragma once
// The simulated (analogue) clock item: a clock face drawn at most twice a
// second into an 800 x 800 picture the player core shows as a memory image.
// A timer only marks the picture stale; drawing happens when the core asks.
#include "media/OvCoreImageMediaItemBase.h"
#include "media/st_SimulateClockMediaStru.h"

#include <QMutex>

#include <atomic>

class OvMediaGroup;
class QTimer;

class OvSimulateClockMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    using Look = st_SimulateClockMediaStru::_SimulateClockInfo;
    static constexpr int pictureSide = 800;
    static constexpr int redrawPeriodMs = 500;

    explicit OvSimulateClockMediaItem(const QString &guid);
    ~OvSimulateClockMediaItem() override;

    static OvMediaItemBase *createFromPack(OvDataPack pack);
    static OvSimulateClockMediaItem *create(OvMediaGroup *group, const QString &guid);

    void toPack(OvDataPack pack) override;
    void updateFromPack(const OvDataPack &pack) override;
    // A new picture when the timer marked the last one stale (or when
    // forced); else none, and the core keeps what it shows.
    QImage currentImage(IOrvaneRenderObject *core, bool force) override;
    // Between ticks the core gets nothing unless it asks for a whole picture.
    void pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request) override;

    Look clockInfo() const;
    // Takes effect with the next timer tick.
    void applyClockInfo(const Look &look);
    int drawCount() const { return m_drawCount; }
    // What the timer does each period; for tests that do not wait for it.
    void markStale() { m_redraw = true; }

    static void writeLook(OvDataPack &pack, const Look &look);
    static Look readLook(const OvDataPack &pack);

private:
    mutable QMutex m_lookMutex; // the look is read on the core's thread
    Look m_look;
    std::atomic<bool> m_redraw{true};
    std::atomic<int> m_drawCount{0};
    QTimer *m_timer = nullptr;
};

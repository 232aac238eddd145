#pragma once
// The digital clock's item: the clock record and its picture source. The
// clock draws only when drawing is enabled (every clock of a library is an
// OvNumClockMediaItem, which enables it); otherwise the core gets nothing.
#include "media/OvClockPicture.h"
#include "media/OvCoreImageMediaItemBase.h"
#include "media/st_ClockMediaStru.h"

#include <memory>

class OvClockMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    // A new clock, or one with the given settings (as read from a pack).
    explicit OvClockMediaItem(const QString &id, const st_ClockMediaStru *settings = nullptr);
    ~OvClockMediaItem() override;

    // Main thread: takes the settings, sizes the item after the text shown
    // now and resizes the program files that show it (refitting them while
    // the width still changes).
    void applyClockInfo(const st_ClockMediaStru &record);
    void updateFromPack(const OvDataPack &pack) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;

    // The text shown at this moment.
    QString clockText() const;
    const st_ClockMediaStru &clockRecord() const { return *m_clock; }
    bool sizeChanged() const { return m_sizeChanged; }
    int drawCount() const { return m_picture.drawCount(); }

protected:
    void setDrawEnabled(bool on) { m_drawEnabled = on; }

private:
    void setNewClockDefaults();
    // Width and height of the text shown now, into the record.
    void fitToText();

    std::shared_ptr<st_ClockMediaStru> m_clock;
    OvClockPicture m_picture;
    std::atomic<bool> m_drawEnabled{false};
    bool m_sizeChanged = true;
};

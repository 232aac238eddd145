#pragma once
// The timer: one class for the count-down and the count-up kinds. A count
// runs against a fixed date (absolute) or from the moment a program starts
// playing the timer (relative). Every program file that shows the timer gets
// a core object of its own, and each core object shows the count of the
// play state kept by its first user (an OvProgramCountDownItem); the other
// users of that core object are given the same state at every picture.
#include "media/OvCoreImageMediaItemBase.h"
#include "media/OvCountDownPicture.h"
#include "media/st_CountDownMediaStru.h"

#include <atomic>
#include <memory>

class OvMediaGroup;

class OvCountDownMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    // Kind 1 makes a count-down, any other value a count-up. Without a name
    // the timer takes the first default name no other timer has.
    OvCountDownMediaItem(const QString &id, int kind, const QString &name = QString());
    ~OvCountDownMediaItem() override;

    static OvCountDownMediaItem *create(const QString &id, int kind, OvMediaGroup *group);
    static OvMediaItemBase *createFromPack(OvDataPack pack);
    // The first of "<kind name>1", "<kind name>2"... that no timer of the
    // kind in the media library has as its name.
    static QString defaultTimerName(int type);

    // Main thread: takes the settings, restarts the count of the first
    // program file that shows the timer, resizes the program files and
    // renames the item to the record's requested name.
    void applyTimerInfo(const st_CountDownMediaStru &record);
    void updateFromPack(const OvDataPack &pack) override;

    // One core object per user; a program timer's count starts afresh.
    IOrvaneRenderObject *createCoreFor(OvCoreMediaUser *user, int previewMode) override;
    void onCoreStateChanged(IOrvaneRenderObject *core, int &state) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;
    // The record's size onto the program files that show one core object.
    void applyToCoreUsers(IOrvaneRenderObject *core, bool refit);

    const st_CountDownMediaStru &timerRecord() const { return *m_timer; }
    bool endFlag(IOrvaneRenderObject *core) const { return m_picture.endFlag(core); }

private:
    // Main thread: a picture of a new size resizes the core's program files.
    void takePictureSize(IOrvaneRenderObject *core, QSize size);

    std::shared_ptr<st_CountDownMediaStru> m_timer;
    OvCountDownPicture m_picture;
    // The size of the last picture handed out, width in the high half.
    std::atomic<quint64> m_shownSize{0};
};

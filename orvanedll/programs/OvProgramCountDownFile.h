#pragma once
// The program file of a count-down or count-up timer. It keeps the count's
// play state (reference time, held seconds, running, paused, restart
// pending), which the timer item reads under this file's lock while drawing
// on the player core's thread, and moves it with the program: pause holds
// the count, resume continues from it, stop rewinds it to the full length.
// Files that share one core object follow a play action (bus 1265) of the
// program of either of them.
#include "programs/OvProgramSingleFile.h"

#include "media/OvProgramCountDownItem.h"
#include "media/st_CountDownMediaStru.h"

#include <QDateTime>
#include <QReadWriteLock>

class OvProgramCountDownFile : public OvProgramSingleFile, public OvProgramCountDownItem
{
public:
    enum Action { Resume = 0, Pause = 1, Stop = 2 };
    static constexpr qint64 kPlayTimeMs = 60000;

    OvProgramCountDownFile(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                           IOrvaneRenderObject *sharedCore = nullptr);
    ~OvProgramCountDownFile() override;

    // A new timer file: its own type, a minute of play time.
    static st_ProgramFileInfoStru newRecord(const QString &guid, OvMediaItemBase *media);
    // "倒计时1" (count-down) or "正计时1" (count-up), numbered past the
    // names the library's timers of the type already bear.
    static QString defaultName(int mediaType);

    // The timer item's side.
    void withTimerState(const std::function<void(OvTimerState &)> &use) override;
    void restartTimer(qint64 lengthSeconds) override;
    void copyTimerRecord(const st_CountDownMediaStru &record) override;

    void applyProgramAction(int action);
    // A copy of the count state, once no writer holds it.
    OvTimerState countState() const;
    const st_CountDownMediaStru &timerRecord() const { return m_timer; }
    // Takes the timer settings of the media again.
    void updateFromMedia();

    void setPlayState(int state) override;
    void onCoreOpened() override;

    // The wall clock the count runs on (tests install their own).
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);

protected:
    void customEvent(QEvent *event) override;

private:
    void pauseCount();
    void resumeCount();
    void stopCount();
    // The count state's value at this moment, for a pause.
    qint64 shownSeconds(const QDateTime &now) const;

    st_CountDownMediaStru m_timer;
    OvTimerState m_state;
    mutable QReadWriteLock m_stateLock;
};

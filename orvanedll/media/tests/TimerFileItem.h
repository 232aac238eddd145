#pragma once
// A program's timer file item for the item suites: its own play state under
// its own lock, and what the timer item asks of it.
#include "MediaTestSupport.h"

#include "media/OvProgramCountDownItem.h"
#include "media/OvTimerState.h"
#include "media/st_CountDownMediaStru.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSize>

#include <functional>
#include <vector>

namespace MediaTest {

class TimerFileItem : public OvProgramCountDownItem
{
public:
    TimerFileItem(OvCoreMediaCreator *media, IOrvaneRenderObject *shared = nullptr)
    {
        addRenderRect(&rect);
        m_core = shared ? takeCore(media, shared, 0) : createCore(media, 0);
    }
    ~TimerFileItem() override { releaseAll(); }

    IOrvaneRenderObject *core() const override { return m_core; }
    void setName(const QString &) override {}
    bool isSized() const override { return true; }
    void setSized(bool) override {}
    void setMediaSize(int width, int height) override { mediaSize = QSize(width, height); }
    void withTimerState(const std::function<void(OvTimerState &)> &use) override
    {
        QMutexLocker lock(&mutex);
        use(state);
    }
    void restartTimer(qint64 length) override { restarts.push_back(length); }
    void copyTimerRecord(const st_CountDownMediaStru &record) override { copied = record; }
    OvTimerState stateNow()
    {
        QMutexLocker lock(&mutex);
        return state;
    }
    void setState(const OvTimerState &given)
    {
        QMutexLocker lock(&mutex);
        state = given;
    }

    RecordingRect rect;
    QSize mediaSize;
    std::vector<qint64> restarts;
    st_CountDownMediaStru copied;

private:
    QMutex mutex;
    OvTimerState state;
    IOrvaneRenderObject *m_core = nullptr;
};

} // namespace MediaTest

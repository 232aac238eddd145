#pragma once
// The push stream of an output: the composed picture of one output (its
// simulated monitor window, or the real-stage canvases of the screens over
// it, as its NDI send takes them) encoded as H.264 and pushed over RTMP to
// the address of its settings, through the player core's stream output.
//
// Starting and stopping run one at a time on the worker pool (a connect to
// a far server may take seconds); requests made meanwhile wait in a queue,
// of which only the newest sequence is kept. The state follows the start's
// outcome and the player core's reports of the stream (bus message 2802),
// and every change is posted as bus message 2801. The stream starts when a
// project is open and its settings say so, and stops before a project
// closes. A stream that cannot start says so in the status bar.
#include "displays/st_PushStreamStru.h"

#include <QFutureWatcher>
#include <QList>
#include <QMutex>
#include <QObject>

struct IOrvaneOutput;
struct IVideoPlayerCOM;
class OvMonitorItem;

class OvMonitorPushStreamItem : public QObject
{
public:
    enum State {
        PushIdle = 0,
        PushStarting = 2,
        PushSetupFailed = 3,
        PushReconnecting = 4,
        PushReconnected = 5,
        PushStreaming = 6,
        PushFailed = 7,
    };
    enum Message {
        ProjectOpen = 1158,
        ProjectClosing = 1159,
        StateChanged = 2801,   // posted, value int State
        StateReported = 2802,  // the player core's report, value int State
    };

    explicit OvMonitorPushStreamItem(QObject *parent = nullptr);
    ~OvMonitorPushStreamItem() override;

    st_PushStreamStru settings() const;
    // Takes stored settings as they are, starting nothing (a loaded
    // project's; they apply when the project is open).
    void loadSettings(const st_PushStreamStru &settings);
    // Takes edited settings and starts, restarts, stops or re-binds the
    // stream as the change asks: a new address, size, rate or output while
    // on restarts it, switching off stops it, unchanged settings restart a
    // stream that does not run.
    void applySettings(st_PushStreamStru settings);

    State state() const;
    // Streaming, or reconnecting after a break.
    bool isRunning() const;
    // The last start found nothing to push or could not connect.
    bool hasFailed() const;
    // The live output the settings name, or null.
    OvMonitorItem *monitorItem() const;

    // Configures the stream output for the settings; with `inputsOnly` only
    // its pictures are taken again (the stream runs on). Returns PushIdle
    // when off, PushSetupFailed when there is nothing to push, else
    // PushStarting.
    State startPush(bool inputsOnly);
    void restartPush();
    void stopPush();
    // Turns the event loop until no start or stop is queued or running.
    void waitUntilSettled();

protected:
    void customEvent(QEvent *event) override;

private:
    void setState(State state);
    void processNextRequest();
    void onJobFinished();
    bool ensureOutput();
    // An output whose player core went has gone with it; it is forgotten.
    void forgetOrphanedOutput();
    static IVideoPlayerCOM *player();
    // The show's sound (the mixer's default output) goes with the pictures
    // while the mixer plays it; without it the stream would wait for sound
    // that never comes, so it carries the pictures alone.
    static int soundDevice();
    static bool isRunningState(State state);
    bool jobInFlight() const;

    mutable QMutex m_lock;
    st_PushStreamStru m_settings;
    State m_state = PushIdle;
    QList<bool> m_requests;  // true start, false stop
    bool m_jobInFlight = false;  // until the job's finish has been handled
    IOrvaneOutput *m_output = nullptr;
    IVideoPlayerCOM *m_owner = nullptr;
    QFutureWatcher<int> m_job;
};

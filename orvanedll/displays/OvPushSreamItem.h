#pragma once
// A push stream: a composed picture (an output's, OvMonitorPushStreamItem,
// or the real stage's, OvStagePushSreamItem) encoded as H.264 and pushed
// over RTMP to the address of its settings, through the player core's
// stream output. The kinds say what they picture; this base keeps the
// settings, the state and the stream output, and starts and stops it.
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
struct OvMonitorSendInputs;

class OvPushSreamItem : public QObject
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
        StateReported = 2802,  // the player core's report about one output (OvVideoPlayerBinding)
    };

    explicit OvPushSreamItem(QObject *parent = nullptr);
    ~OvPushSreamItem() override;

    st_PushStreamStru settings() const;
    // Takes stored settings as they are, starting nothing (a loaded
    // project's; they apply when the project is open).
    void loadSettings(const st_PushStreamStru &settings);
    // Takes edited settings and starts, restarts, stops or re-binds the
    // stream as the change asks: a new address, size or rate while on
    // restarts it, switching off stops it, unchanged settings restart a
    // stream that does not run (what a kind re-binds instead: below).
    void applySettings(st_PushStreamStru settings);

    State state() const;
    // Streaming, or reconnecting after a break.
    bool isRunning() const;
    // The last start found nothing to push or could not connect.
    bool hasFailed() const;

    // Configures the stream output for the settings; with `inputsOnly` only
    // its pictures are taken again (the stream runs on). Returns PushIdle
    // when off, PushSetupFailed when there is nothing to push, else
    // PushStarting.
    virtual State startPush(bool inputsOnly) = 0;
    void restartPush();
    void stopPush();
    // Turns the event loop until no start or stop is queued or running.
    void waitUntilSettled();
    // The stream output, null while none exists.
    IOrvaneOutput *output() const;
    // The show's sound (the mixer's default output) while the mixer plays
    // it; without it a stream would wait for sound that never comes, so it
    // carries the pictures alone.
    static int soundDevice();
    static constexpr int noSound = -2;

protected:
    void customEvent(QEvent *event) override;
    // A kind's own corrections of edited settings.
    virtual void correct(st_PushStreamStru &settings) const { (void)settings; }
    // Whether the settings' output says what is pictured: then another
    // output while running moves the pictures without a restart, and
    // otherwise counts as a change. A kind that ignores it re-binds its
    // pictures when unchanged settings are applied while it runs.
    virtual bool followsOutput() const { return false; }
    virtual void onProjectOpen() {}

    // What every kind needs before it makes a stream output: an address it
    // may push to and a picture size; false, with the reason logged, if not.
    bool canPush(const st_PushStreamStru &wanted, int *width, int *height) const;
    // Whether a re-bind may touch the output now: one exists, no job holds
    // it and no stop waits to release it.
    bool mayRebind() const;
    // Tells the operator that the stream could not start. Runs queued on
    // the main thread, with no lock held, outside project transitions.
    virtual void tellFailure() {}

    // The stream output, made when there is none; false when the core
    // makes none.
    bool ensureOutput();
    // Startup work on the output may not touch it while a job holds it.
    bool jobInFlight() const;
    void feed(const OvMonitorSendInputs &inputs);
    // Size, rate, address, container and sound of the stream.
    void setStream(const st_PushStreamStru &wanted, int width, int height, int sound);

private:
    void setState(State state);
    void takeReport(const void *output, int state);
    void processNextRequest();
    void onJobFinished();
    // An output whose player core went has gone with it; it is forgotten.
    void forgetOrphanedOutput();
    static IVideoPlayerCOM *player();
    static bool isRunningState(State state);

    mutable QMutex m_lock;
    st_PushStreamStru m_settings;
    State m_state = PushIdle;
    QList<bool> m_requests;  // true start, false stop
    bool m_jobInFlight = false;  // until the job's finish has been handled
    IOrvaneOutput *m_output = nullptr;
    IVideoPlayerCOM *m_owner = nullptr;
    QFutureWatcher<int> m_job;
};

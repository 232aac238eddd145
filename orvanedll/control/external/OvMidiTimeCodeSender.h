#pragma once
// The MIDI time-code output: the running time of the pre-plan on the real
// output (a stopwatch that follows the real stage's play, pause and stop,
// with the pre-plan's offset and optional loop) or the play position of one
// program file, as "MTCOutObj" chooses (0 pre-plan, 1 file, 2 none), at the
// rate of "MTCOutFPS". Start, continue and stop messages, full frames when
// the time is located and quarter frames while it runs go to the MIDI
// outputs; the editing area hears whether it sends and what it sent.
//
// The sender and its bus messages are on the main thread; its two workers
// and their timers on the sender's own thread. Every change of a worker is
// handed to that thread; every byte comes back through the main thread's
// queue, so the sender's own messages keep their place among the workers'.
#include "singleton/Instance.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>

class OvMidiOut;
class OvPrePlanMediaItem;
class OvProgramFileItem;
class OvProgramItem;
class OvQfmFrameWorker;
class PreplanQFMFrameWorker;
class ProgFileQFMFrameWorker;

class OvMidiTimeCodeSender : public QObject, public Instance<OvMidiTimeCodeSender>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    enum Source { PreplanTiming = 0, FileProgress = 1, NoSource = 2 };

    // The output the bytes go to (the process-wide one when null).
    explicit OvMidiTimeCodeSender(OvMidiOut *output = nullptr);
    ~OvMidiTimeCodeSender() override;

    // Start-up runs the workers on the sender's thread.
    void startThread();

    virtual void startProgramFileTimeCode(OvProgramFileItem *file, qint64 offset);
    virtual void stopProgramFileTimeCode();
    virtual void setPreplan(OvPrePlanMediaItem *prePlan);
    virtual void startPreplanTimeCode(qint64 offset, bool loop, qint64 loopPeriod);
    virtual void stopPreplanTimeCode();

    // Whether a worker's timers run (read on the main thread for tests and
    // the host's checks; asks the worker's thread).
    bool isSendingPreplan();
    bool isSendingFile();

public slots:
    void onPreplanStateChanged(int state);
    void onProgFileStateChanged(int state);
    void sendQfmPlus(const QByteArray &bytes);

signals:
    void timeCodeSendEnable(bool on);
    void timeCodeSendString(const QString &text);

protected:
    void customEvent(QEvent *event) override;

private:
    static int source();
    static int outputRate();
    void onWorker(OvQfmFrameWorker *worker, const std::function<void()> &change, bool wait = false);
    void connectWorker(OvQfmFrameWorker *worker);
    // Posted behind whatever the workers posted before.
    void send(const QByteArray &bytes);
    void sendFullFrameOf(OvQfmFrameWorker *worker);
    bool preplanAlive() const;
    // Whether the pre-plan's timing goes out at all.
    bool preplanSends() const;
    // A stop of the stage: the full frame of the offset, then Stop.
    void sendLocatedStop(qint64 offset);
    void onProgramOpened(OvProgramItem *program);
    void onStagePlayState(QObject *stage, const QString &stageGuid, int state);
    void onOutputObjectChanged(int value);
    bool fileOfLiveProgram(OvProgramFileItem *file) const;
    bool isSentPreplan(OvPrePlanMediaItem *prePlan) const;
    void takePageMessage(int message, const QEvent *event);

    QPointer<OvMidiOut> m_output;
    QThread m_thread;
    PreplanQFMFrameWorker *m_preplanWorker;
    ProgFileQFMFrameWorker *m_fileWorker;
    QPointer<OvProgramFileItem> m_currentProgramFile;
    int m_lastFileState = 0;
    OvPrePlanMediaItem *m_sentPreplan = nullptr;
    int m_lastStageState = -1;
};

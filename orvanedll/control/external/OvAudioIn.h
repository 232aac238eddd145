#pragma once
// The LTC input (external-control device type 5): the sound-card inputs that
// deliver 8-bit unsigned stereo at 44,100 Hz, listed by id (their position
// in the last scan), one worker per input on the LTC worker thread, and the
// time-code actions of the open input: 0 a frame, 1 a signal started, 2 the
// signal lost. With "TimeCodeMode" 1 the input named by "LTCDeviceName"
// opens whenever the list is scanned.
//
// The machine's inputs are probed on the worker thread (opening a sound
// card to ask for its formats may take long): in LTC mode, at start and
// every few seconds, a scan there hands its list to the main thread.
// enumerate() scans at once, for callers that need the list now (the
// settings page).
//
// One object for the process (Instance<OvAudioIn>), on the main thread.
#include "commands/TCPacket.h"
#include "control/external/OvExternalControlDevice.h"

#include "singleton/Instance.h"

#include <QAudioFormat>
#include <QMap>
#include <QStringList>
#include <QThread>

class OvAudioInWorker;

class OvAudioIn : public OvExternalControlDevice, public Instance<OvAudioIn>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    static constexpr int rescanMs = 3000;

    OvAudioIn();
    ~OvAudioIn() override;

    // 44,100 Hz, two channels, 8-bit unsigned PCM.
    static QAudioFormat ltcFormat();
    QMap<int, QString> deviceNames() const;

    bool open(const ECD_ID &id) override;
    bool close(const ECD_ID &id) override;
    bool isOpened(const ECD_ID &id) const override;
    // Scans the inputs; a changed list rebuilds the workers (closing the
    // open one) and reopens the chosen input.
    void enumerate() override;
    // The same scan on the worker thread; its list is taken on the main
    // thread when it is done.
    void scanLater();

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void onTimeCodeReady(TCPacket packet, int kind, QVariant id);

private:
    OvAudioInWorker *workerFor(const ECD_ID &id, const char *operation, bool *known);
    bool checkId(const ECD_ID &id, const char *operation);
    void releaseWorkers();
    void openChosenInput();
    // "TimeCodeMode" 1: time code comes by LTC.
    static bool takesLtc();
    void takeList(const QStringList &found);

    QAudioFormat m_format;
    QThread m_thread;
    QStringList m_known;
    QMap<int, OvAudioInWorker *> m_workers;
    // Lives on the worker thread: the scans run in its events.
    QObject m_scanner;
    quint64 m_scans = 0;
};

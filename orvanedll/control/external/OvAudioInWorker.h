#pragma once
// Reads one sound-card input for the LTC input, on the LTC worker thread:
// every 30 ms it takes the bytes that arrived, decodes the left channel
// (even offsets) and, when that gave no frame, the right one (odd offsets),
// and reports each frame, the start of a signal and, 100 ms after the last
// frame, its loss. A read of odd length keeps its last byte for the next
// read, so the channels never swap.
//
// open, close and the reading run on the worker's thread; isOpened may be
// asked from any thread.
#include "commands/TCPacket.h"
#include "control/external/LtcDecoder.h"
#include "control/external/OvAudioSampleSource.h"

#include <QAudioFormat>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariant>

#include <atomic>
#include <memory>

class OvAudioInWorker : public QObject
{
    Q_OBJECT
public:
    // Kinds of timeCodeReady.
    enum Kind { FrameKind = 0, StartedKind = 1, LostKind = 2 };
    static constexpr int parserIntervalMs = 30;
    // How often an input that stopped by itself is started again at most.
    static constexpr int restartSpacingMs = 1000;
    static constexpr int signalLostMs = 100;

    OvAudioInWorker(int index, const QAudioFormat &format, const QVariant &id);
    ~OvAudioInWorker() override;

    // Starts the input and the parser timer; false (with errorText) when
    // the input does not start.
    Q_INVOKABLE bool open();
    // Stops both; false when the input did not stop.
    Q_INVOKABLE bool close();
    bool isOpened() const { return m_running.load(); }
    QString errorText() const;

    // One read's bytes, as the parser timer hands them on.
    void parse(const QByteArray &bytes);

signals:
    void timeCodeReady(TCPacket packet, int kind, QVariant id);

public slots:
    void onAudioInReady();

private:
    bool decodeChannel(LtcDecoder &decoder, const QByteArray &bytes, int offset, int usable);
    void onSignalLost();

    const int m_index;
    const QAudioFormat m_format;
    const QVariant m_id;
    std::unique_ptr<OvAudioSampleSource> m_source;
    LtcDecoder m_left;
    LtcDecoder m_right;
    QByteArray m_carry;
    QTimer m_parserTimer;
    QTimer m_signalLostTimer;
    QElapsedTimer m_restarted;
    bool m_receiving = false;
    std::atomic<bool> m_running{false};
    QString m_error;
};

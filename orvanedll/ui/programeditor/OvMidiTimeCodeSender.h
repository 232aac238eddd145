#pragma once
// Where the editing area hears of the MIDI time-code output: whether it is
// sending and the time code it sent last. The time-code output of the
// external control announces itself through these two signals; until one
// runs in the process nothing is sent and the read-out stays hidden.
#include <QObject>

class OvMidiTimeCodeSender : public QObject
{
    Q_OBJECT
public:
    // The one object of the process, made on first use.
    static OvMidiTimeCodeSender *instance();

signals:
    void timeCodeSendEnable(bool on);
    void timeCodeSendString(const QString &text);
};

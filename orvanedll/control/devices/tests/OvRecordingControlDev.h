#pragma once
// A control device whose link is a list: every write is kept with its
// reply-to record, so tests read what a protocol answered. Also the log
// lines of the control devices, read back from the log manager.
#include "control/devices/OvControlDev.h"
#include "shell/OvLogMsgManage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QThread>

class OvRecordingControlDev : public OvControlDev
{
public:
    explicit OvRecordingControlDev(int id = 7) : OvControlDev(id, Serial) {}

    bool open() override { ++opens; return true; }
    bool close() override { ++closes; return true; }
    bool write(const char *data, qint64 length, const QByteArray &replyTo) override
    {
        writes.append({QByteArray(data, int(length)), replyTo});
        writeThreads.append(QThread::currentThread());
        return true;
    }
    void setHeartbeat(bool) override {}

    // Runs the event loop until `count` writes came or the time ran out.
    bool waitForWrites(int count, int timeoutMs = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (writes.size() < count && timer.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return writes.size() >= count;
    }
    // Lets every frame fed so far be cut and handled.
    void settle(int ms = 150)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QList<QPair<QByteArray, QByteArray>> writes;
    QList<QThread *> writeThreads;
    int opens = 0;
    int closes = 0;
};

namespace OvControlTest {

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// A central-control frame of class and command, data and the length of the
// data plus 8 (and `extraLength`), with its check byte.
inline QByteArray centralFrame(const QByteArray &classCommand, const QByteArray &data, int extraLength = 0)
{
    const int length = 8 + int(data.size()) + extraLength;
    QByteArray frame = hex("14") + classCommand;
    frame.append(char(length & 0xFF)).append(char(length >> 8)).append(data);
    unsigned sum = 0;
    for (char byte : frame)
        sum += quint8(byte);
    frame.append(char(sum & 0xFF)).append(hex("0d0a"));
    return frame;
}

inline bool logged(const QString &text)
{
    OvLogMsgManage *log = OvLogMsgManage::instance();
    log->flush();
    for (const OvLogMessagePtr &message : log->messages()) {
        if (message->text.contains(text))
            return true;
    }
    return false;
}

} // namespace OvControlTest

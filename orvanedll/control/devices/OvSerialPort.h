#pragma once
// One serial port served by a thread of its own. The thread owns the
// QSerialPort and sleeps in its event loop until the port has bytes, has
// written, reports an error, or the main thread asks for something (open,
// close, a block to write, new settings); there is no polling. Blocks are
// queued as text of one Latin-1 character per byte, so every byte value
// goes out as it came in. The thread ends when the port closes or fails to
// open, and is started again by the next request.
//
// open and close wait for the worker on a condition, without running the
// caller's event loop, for at most waitLimitMs. Port names are given as
// the system names them ("ttyUSB0", or a path such as a pty's link).
#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <vector>

class OvSerialPort : public QThread
{
    Q_OBJECT
public:
    enum E_SerialPortState {
        PortStopped = 0,
        PortClosed = 1,
        PortClosePending = 2,
        PortError = 3,
        PortOpened = 4,
        PortOpenPending = 5,
        PortOpenFailed = 6,
    };
    Q_ENUM(E_SerialPortState)

    // The values of QSerialPort's enumerations; 115200 8N1 without flow
    // control by default.
    struct Settings
    {
        int baudRate = 115200;
        int dataBits = 8;
        int parity = 0;
        int flowControl = 0;
        int stopBits = 1;
        bool operator==(const Settings &other) const;
        bool operator!=(const Settings &other) const { return !(*this == other); }
    };

    static constexpr int waitLimitMs = 3000;

    OvSerialPort();
    ~OvSerialPort() override;

    bool open(const QString &name);
    bool close();
    // Queues the block and answers `length` while the port is open, else 0.
    // The bytes go out later on the worker; a failure shows as PortError.
    qint64 write(const char *data, qint64 length);
    void setSettings(const Settings &settings);
    Settings settings() const;

    E_SerialPortState state() const;
    QString portName() const;

    // The text of a read, write or resource error with the port's name;
    // empty for the errors that are not reported.
    static QString errorText(QSerialPort::SerialPortError error, const QString &portName);
    static void registerTypes();

signals:
    void response(const QByteArray &byteArray);
    void stateChanged(OvSerialPort::E_SerialPortState state, const QString &error);

protected:
    void run() override;

private:
    class Worker;
    friend class Worker;

    // Wakes the running worker, or starts one.
    void request();
    bool waitWhile(E_SerialPortState pending);
    // Under stateLock.
    void setStateLocked(E_SerialPortState state);
    void endLoopLocked();

    QString m_portName;
    bool m_stopRequested = false;
    E_SerialPortState m_state = PortClosed;
    mutable std::mutex m_stateLock;
    std::condition_variable m_stateChange;
    std::mutex m_queueLock;
    std::vector<QString> m_writeQueue;
    Settings m_settings;
    // The worker's wake-up target while its loop runs, and the count of
    // requests made, so a request that came while the loop was ending is
    // served before it ends.
    Worker *m_worker = nullptr;
    bool m_loopOpen = false;
    quint64 m_requests = 0;
};

Q_DECLARE_METATYPE(OvSerialPort::E_SerialPortState)

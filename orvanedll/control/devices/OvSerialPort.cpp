#include "control/devices/OvSerialPort.h"

#include "control/devices/OvControlLog.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>

#include <poll.h>

// Lives on the worker thread for one run of its loop: it owns the port and
// does one pass of the work each time it is woken.
class OvSerialPort::Worker : public QObject
{
public:
    explicit Worker(OvSerialPort *owner) : m_owner(owner)
    {
        connect(&m_port, &QSerialPort::readyRead, this, &Worker::readAll);
        connect(&m_port, &QSerialPort::errorOccurred, this, &Worker::portError);
        applySettings(m_owner->settings());
    }

    void exec() { m_loop.exec(); }

    // One pass; the loop ends when the port closed or failed, unless a
    // request came meanwhile.
    void pass()
    {
        quint64 seen = 0;
        const bool goOn = serve(seen);
        if (goOn)
            return;
        std::lock_guard<std::mutex> locker(m_owner->m_stateLock);
        if (m_owner->m_requests != seen && !m_owner->m_stopRequested) {
            QMetaObject::invokeMethod(this, [this] { pass(); }, Qt::QueuedConnection);
            return;
        }
        m_owner->endLoopLocked();
        m_loop.quit();
    }

private:
    bool serve(quint64 &seen)
    {
        QString name;
        E_SerialPortState state;
        Settings wanted;
        {
            std::lock_guard<std::mutex> locker(m_owner->m_stateLock);
            seen = m_owner->m_requests;
            if (m_owner->m_stopRequested) {
                m_port.close();
                return false;
            }
            name = m_owner->m_portName;
            state = m_owner->m_state;
            wanted = m_owner->m_settings;
        }
        if (name.isEmpty())
            return closePort();
        if (state != PortOpened && m_port.isOpen())
            m_port.close();
        if (!m_port.isOpen() && !openPort(name))
            return false;
        applySettings(wanted);
        writeQueue();
        return true;
    }

    bool openPort(const QString &name)
    {
        m_port.setPortName(name);
        m_name = name;
        if (!m_port.open(QIODevice::ReadWrite)) {
            m_port.setPortName(QString());
            announce(PortOpenFailed);
            return false;
        }
        m_port.clearError();
        m_port.clear(QSerialPort::AllDirections);
        announce(PortOpened);
        return true;
    }

    // Blocks still queued go out before the port closes.
    bool closePort()
    {
        if (m_port.isOpen()) {
            writeQueue();
            while (m_port.bytesToWrite() > 0 && m_port.waitForBytesWritten(waitLimitMs)) {
            }
            m_port.close();
        }
        m_port.setPortName(QString());
        announce(PortClosed);
        return false;
    }

    void writeQueue()
    {
        std::vector<QString> blocks;
        {
            std::lock_guard<std::mutex> locker(m_owner->m_queueLock);
            blocks.swap(m_owner->m_writeQueue);
        }
        if (!m_port.isOpen())
            return;
        for (const QString &block : blocks)
            m_port.write(block.toLatin1());
    }

    void applySettings(const Settings &wanted)
    {
        if (m_port.baudRate() != wanted.baudRate)
            m_port.setBaudRate(wanted.baudRate);
        if (m_port.dataBits() != wanted.dataBits)
            m_port.setDataBits(QSerialPort::DataBits(wanted.dataBits));
        if (m_port.parity() != wanted.parity)
            m_port.setParity(QSerialPort::Parity(wanted.parity));
        if (m_port.flowControl() != wanted.flowControl)
            m_port.setFlowControl(QSerialPort::FlowControl(wanted.flowControl));
        if (m_port.stopBits() != wanted.stopBits)
            m_port.setStopBits(QSerialPort::StopBits(wanted.stopBits));
    }

    void readAll()
    {
        const QByteArray bytes = m_port.readAll();
        if (!bytes.isEmpty())
            emit m_owner->response(bytes);
    }

    // A pty whose far end went, or a port whose device went, hangs up: its
    // read or write error is the connection's loss.
    bool hungUp()
    {
        pollfd waiting{int(m_port.handle()), POLLIN, 0};
        return waiting.fd >= 0 && ::poll(&waiting, 1, 0) >= 0 && (waiting.revents & (POLLHUP | POLLERR | POLLNVAL));
    }

    void portError(QSerialPort::SerialPortError error)
    {
        if ((error == QSerialPort::ReadError || error == QSerialPort::WriteError) && hungUp())
            error = QSerialPort::ResourceError;
        const QString text = errorText(error, m_name);
        if (text.isEmpty())
            return;
        {
            std::lock_guard<std::mutex> locker(m_owner->m_stateLock);
            m_owner->setStateLocked(PortError);
        }
        OvControlLog::line(text);
        emit m_owner->stateChanged(PortError, text);
        // A port that went away keeps failing: it is closed, and a later
        // open of its name opens it again.
        if (error == QSerialPort::ResourceError) {
            m_port.close();
            {
                std::lock_guard<std::mutex> locker(m_owner->m_stateLock);
                m_requestsAtError = m_owner->m_requests;
            }
            QMetaObject::invokeMethod(this, [this] { endAfterError(); }, Qt::QueuedConnection);
        }
    }

    void endAfterError()
    {
        std::lock_guard<std::mutex> locker(m_owner->m_stateLock);
        if (m_owner->m_state != PortError || m_owner->m_requests != m_requestsAtError)
            return;
        m_owner->endLoopLocked();
        m_loop.quit();
    }

    void announce(E_SerialPortState state)
    {
        {
            std::lock_guard<std::mutex> locker(m_owner->m_stateLock);
            m_owner->setStateLocked(state);
        }
        emit m_owner->stateChanged(state, QString());
    }

    OvSerialPort *m_owner;
    quint64 m_requestsAtError = 0;
    // As the caller named the port (QSerialPort shortens paths).
    QString m_name;
    QSerialPort m_port;
    QEventLoop m_loop;
};

bool OvSerialPort::Settings::operator==(const Settings &other) const
{
    return baudRate == other.baudRate && dataBits == other.dataBits && parity == other.parity
        && flowControl == other.flowControl && stopBits == other.stopBits;
}

OvSerialPort::OvSerialPort()
{
    registerTypes();
}

OvSerialPort::~OvSerialPort()
{
    {
        std::lock_guard<std::mutex> locker(m_stateLock);
        m_stopRequested = true;
        ++m_requests;
        if (m_worker)
            QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->pass(); }, Qt::QueuedConnection);
    }
    wait();
}

void OvSerialPort::registerTypes()
{
    qRegisterMetaType<OvSerialPort::E_SerialPortState>("E_SerialPortState");
    qRegisterMetaType<OvSerialPort::E_SerialPortState>("OvSerialPort::E_SerialPortState");
    qRegisterMetaType<QSerialPort::SerialPortError>("SerialPortError");
}

bool OvSerialPort::open(const QString &name)
{
    {
        std::lock_guard<std::mutex> locker(m_stateLock);
        if (name == m_portName && m_state == PortOpened)
            return true;
        m_portName = name;
        setStateLocked(PortOpenPending);
    }
    request();
    return waitWhile(PortOpenPending) && state() == PortOpened;
}

bool OvSerialPort::close()
{
    {
        std::lock_guard<std::mutex> locker(m_stateLock);
        m_portName.clear();
        if (m_state != PortOpened) {
            setStateLocked(PortClosed);
            return true;
        }
        setStateLocked(PortClosePending);
    }
    request();
    waitWhile(PortClosePending);
    const E_SerialPortState now = state();
    return now == PortClosed || now == PortStopped;
}

qint64 OvSerialPort::write(const char *data, qint64 length)
{
    if (state() != PortOpened || length <= 0)
        return 0;
    {
        std::lock_guard<std::mutex> locker(m_queueLock);
        m_writeQueue.push_back(QString::fromLatin1(data, int(length)));
    }
    request();
    return length;
}

void OvSerialPort::setSettings(const Settings &settings)
{
    {
        std::lock_guard<std::mutex> locker(m_stateLock);
        m_settings = settings;
        if (!m_loopOpen)
            return;
    }
    request();
}

OvSerialPort::Settings OvSerialPort::settings() const
{
    std::lock_guard<std::mutex> locker(m_stateLock);
    return m_settings;
}

OvSerialPort::E_SerialPortState OvSerialPort::state() const
{
    std::lock_guard<std::mutex> locker(m_stateLock);
    return m_state;
}

QString OvSerialPort::portName() const
{
    std::lock_guard<std::mutex> locker(m_stateLock);
    return m_portName;
}

QString OvSerialPort::errorText(QSerialPort::SerialPortError error, const QString &portName)
{
    switch (error) {
    case QSerialPort::ReadError: return tr("串口%1读错误").arg(portName);
    case QSerialPort::WriteError: return tr("串口%1写错误").arg(portName);
    case QSerialPort::ResourceError: return tr("串口%1连接异常").arg(portName);
    default: return QString();
    }
}

void OvSerialPort::run()
{
    Worker worker(this);
    {
        std::lock_guard<std::mutex> locker(m_stateLock);
        m_worker = &worker;
    }
    worker.pass();
    // The first pass may already have ended the loop (a failed open).
    bool ended = false;
    {
        std::lock_guard<std::mutex> locker(m_stateLock);
        ended = !m_loopOpen;
    }
    if (!ended)
        worker.exec();
    std::lock_guard<std::mutex> locker(m_stateLock);
    if (m_state != PortError)
        setStateLocked(PortStopped);
}

void OvSerialPort::endLoopLocked()
{
    m_loopOpen = false;
    m_worker = nullptr;
}

void OvSerialPort::request()
{
    {
        std::lock_guard<std::mutex> locker(m_stateLock);
        ++m_requests;
        // A worker that has not made its first pass yet sees the request
        // there.
        if (m_loopOpen) {
            if (m_worker)
                QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->pass(); }, Qt::QueuedConnection);
            return;
        }
    }
    // A loop that has decided to end finishes before the next one starts.
    wait();
    {
        std::lock_guard<std::mutex> locker(m_stateLock);
        m_loopOpen = true;
    }
    start();
}

bool OvSerialPort::waitWhile(E_SerialPortState pending)
{
    std::unique_lock<std::mutex> locker(m_stateLock);
    return m_stateChange.wait_for(locker, std::chrono::milliseconds(waitLimitMs),
                                  [this, pending] { return m_state != pending; });
}

void OvSerialPort::setStateLocked(E_SerialPortState state)
{
    m_state = state;
    m_stateChange.notify_all();
}

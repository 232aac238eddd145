#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

#include "remote/daemonlink/OvDaemonLinkLog.h"
#include "remote/daemonlink/OvDaemonNetwork.h"

#include "invoker/InvokerHelper.h"
#include "remote/daemonlink/OvReachability.h"
#include "process/OvRuntimeFolder.h"

#include <QSharedPointer>

#include <atomic>
#include <memory>

namespace OvDaemonLib {

QString OvDaemonOrvaneNetwork::serverName()
{
    const QString name = QStringLiteral("%1_DaemonLib").arg(QStringLiteral("OrvaneY4"));
    const QString folder = OvRuntimeFolder::path();
    if (folder.isEmpty()) {
        qCWarning(lcDaemonLink) << "No private runtime folder; the daemon link uses the shared temporary folder";
        return name;
    }
    return folder + QLatin1Char('/') + name;
}

OvDaemonOrvaneNetwork::OvDaemonOrvaneNetwork(const QString &name) : m_name(name)
{
    m_thread.setObjectName(QStringLiteral("daemon_mainapp_network"));
}

OvDaemonOrvaneNetwork::~OvDaemonOrvaneNetwork()
{
    if (isRunning())
        endThread();
}

void OvDaemonOrvaneNetwork::start()
{
    if (isRunning())
        endThread();
    // The link thread negotiates; a connection is read on this owner's
    // thread, where the commands' handlers live.
    m_endpoint = new OvDaemonNetwork(m_name, this, thread());
    m_endpoint->moveToThread(&m_thread);
    m_thread.start(QThread::InheritPriority);
    QMetaObject::invokeMethod(m_endpoint, &OvDaemonNetwork::start);
}

bool OvDaemonOrvaneNetwork::isConnected() const
{
    return isRunning() && m_endpoint && m_endpoint->isConnected();
}

qint64 OvDaemonOrvaneNetwork::peerProcessId() const
{
    return isConnected() ? m_endpoint->peerProcessId() : -1;
}

void OvDaemonOrvaneNetwork::sendCommand(int type, const OvDataPack &pack)
{
    if (!isConnected())
        return;
    // The pack is written here: its handle shares data the caller may
    // change once this returns.
    sendCommandBytes(type, OvDataPack::toByteArray(pack));
}

void OvDaemonOrvaneNetwork::sendCommandBytes(int type, const QByteArray &payload)
{
    if (!isConnected())
        return;
    // Straight on the socket from this thread: the endpoint's writes are
    // locked, and it is replaced only on this owner's thread.
    m_endpoint->sendCommandBytes(type, payload);
}

QVariant OvDaemonOrvaneNetwork::sendRequest(int type, const OvDataPack &pack, int waitMs)
{
    if (!isConnected())
        return {};
    // The future lives on the link thread and finishes there; the answer
    // reaches this thread through a state both share, which outlives a
    // wait that gave up first.
    struct Answer
    {
        std::atomic<bool> finished{false};
        QVariant result;
    };
    const auto answer = std::make_shared<Answer>();
    auto future = QSharedPointer<OvNetFuture>::create(waitMs);
    connect(future.data(), &OvNetFuture::finished, future.data(), [answer](const QVariant &value) {
        answer->result = value;
        answer->finished = true;
    });
    future->moveToThread(&m_thread);
    OvDaemonNetwork *endpoint = m_endpoint;
    const QByteArray payload = OvDataPack::toByteArray(pack);
    QMetaObject::invokeMethod(endpoint,
                              [endpoint, future, type, payload] { endpoint->sendRequestBytes(future, type, payload); });
    InvokerHelper::waitUntil(waitMs, [&answer] { return answer->finished.load(); },
                             QEventLoop::ExcludeUserInputEvents);
    return answer->finished ? answer->result : QVariant();
}

void OvDaemonOrvaneNetwork::stop()
{
    if (!isRunning())
        return;
    sendCommand(ProgramQuits, OvDataPack());
    endThread();
}

void OvDaemonOrvaneNetwork::close()
{
    if (isRunning())
        endThread();
}

void OvDaemonOrvaneNetwork::endThread()
{
    // The pause lets a last command leave before the socket closes.
    QThread::msleep(stopPauseMs);
    OvDaemonNetwork *endpoint = m_endpoint;
    m_endpoint = nullptr;
    if (endpoint)
        QMetaObject::invokeMethod(endpoint, [endpoint] { delete endpoint; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool OvDaemonOrvaneNetwork::ping(const QString &address)
{
    return OvReachability::ping(address);
}

} // namespace OvDaemonLib

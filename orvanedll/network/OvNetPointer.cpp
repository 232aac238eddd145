#include "network/OvNetPointer.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvMsgSignal.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvLogCategories.h"
#include "shell/OvSDNetwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <tuple>

namespace {

OvNetPointer *g_head = nullptr;

// Each call of the entry wait: every station enters the scope at progress 0.
constexpr int entryWaitMs = 500;
constexpr int waitSliceMs = 5;

OvSDNetwork *network()
{
    return OvSDNetwork::isInstalled() ? OvSDNetwork::shared() : nullptr;
}

bool localExecution()
{
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    return !commands || commands->isLocalExecution();
}

int executingSyncFlags()
{
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    if (!commands || !commands->isExecuting())
        return 0;
    const OvCMD::CommandPtr command = commands->currentCommand();
    // A command received from a peer is never sent on, so no station
    // waits on this one for it.
    return command && !command->isReceived() ? command->syncFlags() : 0;
}

QVariant valueOf(const std::function<QVariant()> &resultFunction)
{
    return resultFunction ? resultFunction() : QVariant();
}

}  // namespace

OvNetPointer::OvNetPointer(const QString &name) : m_name(name), m_next(g_head)
{
    g_head = this;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        if (OvMsgSignal *reached = bus->createSignal(pointReachedMessage))
            connect(reached, &OvMsgSignal::trigger, this, [this](QEvent *event) { onPointReached(event); });
    if (OvSDNetwork *net = network())
        net->beginSync(localExecution(), executingSyncFlags());
    if (!m_next)
        syncAndWait(entryWaitMs, -1);
    else
        updateProgress(-1);
}

OvNetPointer::~OvNetPointer()
{
    // Points nest as the calls that make them, so this one is the head.
    g_head = m_next;
    if (OvSDNetwork *net = network())
        net->finishSync();
}

OvNetPointer *OvNetPointer::innermost()
{
    return g_head;
}

bool OvNetPointer::isActive() const
{
    if (!m_active)
        return false;
    OvConfiger *settings = OvConfiger::instance();
    if (!settings || !settings->getConfigBool(QStringLiteral("FrameSynchro")))
        return false;
    OvSDNetwork *net = network();
    if (!net || !net->canSync(localExecution()))
        return false;
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    return commands && commands->isExecuting();
}

void OvNetPointer::advance(int value)
{
    m_progress = value == -1 ? m_progress + 1.0 : double(value);
}

void OvNetPointer::updateProgress(int value)
{
    if (!isActive())
        return;
    advance(value);
    if (OvSDNetwork *net = network())
        net->updateSelf(m_name, int(m_progress), {});
}

QVariant OvNetPointer::syncAndWait(int timeoutMs, int value, const std::function<QVariant()> &resultFunction)
{
    if (!isActive())
        return valueOf(resultFunction);
    qCDebug(sdNetWorkCategory()) << "Begin wakeUp";
    advance(value);
    network()->updateSelf(m_name, int(m_progress), resultFunction);

    QElapsedTimer elapsed;
    elapsed.start();
    QTimer slice;
    slice.start(waitSliceMs);
    m_reached = false;
    while (elapsed.elapsed() <= timeoutMs) {
        // Sleeps until an event comes (the announcement, a socket) or the
        // next slice begins, instead of spinning a core for the whole wait.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        if (m_reached)
            break;
    }
    qCDebug(sdNetWorkCategory()) << "End wakeUp" << elapsed.elapsed();
    if (m_reached) {
        if (!m_result.isValid())
            qCWarning(sdNetWorkCategory()) << "invalid result";
        return m_result;
    }
    qCInfo(sdNetWorkCategory()) << "Time out!" << m_name << m_progress;
    m_active = false;
    if (OvSDNetwork *net = network())
        net->quitSync();
    return valueOf(resultFunction);
}

QVariant OvNetPointer::syncWhen(int timeoutMs, int value, const std::function<bool()> &predicate,
                                const std::function<QVariant()> &resultFunction)
{
    if (predicate && predicate())
        return syncAndWait(timeoutMs, value, resultFunction);
    return valueOf(resultFunction);
}

void OvNetPointer::onPointReached(QEvent *event)
{
    const auto *data = dynamic_cast<OvAnyDataEvent *>(event);
    const auto *point = data ? data->valueAs<std::tuple<QString, double, QVariant>>() : nullptr;
    if (!point)
        return;
    qCDebug(sdNetWorkCategory()) << "进度达成:" << std::get<0>(*point) << std::get<1>(*point) << std::get<2>(*point);
    if (std::get<0>(*point) == m_name && std::get<1>(*point) == m_progress) {
        m_result = std::get<2>(*point);
        m_reached = true;
    }
}

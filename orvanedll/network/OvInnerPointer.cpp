#include "network/OvInnerPointer.h"

#include "core/OvClient.h"
#include "network/link/OvNetFuture.h"
#include "network/OvSyncPointRequests.h"

#include "msgbus/OvMsgEngine.h"
#include "shell/OvLogCategories.h"

#include <QPointer>
#include <QSharedPointer>

#include <tuple>
#include <utility>

OvInnerPointer::OvInnerPointer(OvClient *core) : m_core(core) {}

OvInnerPointer::~OvInnerPointer() = default;

OvInnerPointer::CompareResult OvInnerPointer::compare(const Position &lhs, const Position &rhs)
{
    if (lhs.isEmpty() && rhs.isEmpty())
        return Equal;
    if (lhs.isEmpty())
        return Behind;
    if (rhs.isEmpty())
        return Ahead;
    const int shorter = qMin(lhs.size(), rhs.size());
    int common = 0;
    while (common < shorter && lhs.at(common).name == rhs.at(common).name)
        ++common;
    if (common == 0)
        return Diverged;
    const double left = lhs.at(common - 1).progress;
    const double right = rhs.at(common - 1).progress;
    if (left != right) {
        // The last common scope decides.
        return left > right ? Ahead : Behind;
    }
    if (common < shorter)
        return Diverged;
    if (lhs.size() == rhs.size())
        return Equal;
    return lhs.size() > rhs.size() ? Ahead : Behind;
}

void OvInnerPointer::updateStack(Position &stack, const QString &name, double progress)
{
    for (int level = 0; level < stack.size(); ++level) {
        if (stack.at(level).name == name) {
            stack[level].progress = progress;
            stack.resize(level + 1);
            return;
        }
    }
    stack.push(Pointer{name, progress});
}

OvInnerPointer::Pointer OvInnerPointer::getMinimumSchedule() const
{
    const Position *minimum = &m_self;
    for (auto child = m_children.cbegin(); child != m_children.cend(); ++child)
        if (compare(*minimum, child.value()) == Ahead)
            minimum = &child.value();
    return minimum->isEmpty() ? Pointer() : minimum->top();
}

QVariant OvInnerPointer::result() const
{
    return m_resultFunction ? m_resultFunction() : QVariant();
}

void OvInnerPointer::beginSync(bool localExecution, int syncFlags)
{
    if (!m_self.isEmpty())
        return;
    if (!localExecution && m_core)
        m_upper = m_core->upperConnection();
    m_schedule = Pointer();
    // No lock-step runs: children of an earlier command that never began
    // (the lock-step was off) must not hold this one back.
    m_children.clear();
    const QMap<QString, Position> early = std::exchange(m_early, {});
    if (!m_core)
        return;
    // Only the stations the command went to run it: a related station it
    // was not sent to (the one that controls this station, one related
    // after the send) would hold every point until its time-out.
    const QStringList related = m_core->connectionNames();
    for (const QString &key : m_sent) {
        OvNetData node;
        if (key != m_upper && related.contains(key) && m_core->nodeData(key, node) && (node.role & syncFlags))
            m_children.insert(key, early.value(key));
    }
}

void OvInnerPointer::commandSent(const QStringList &keys)
{
    // A nested scope's commands are not sent on; reports before this send
    // belong to an earlier command.
    if (!m_self.isEmpty())
        return;
    m_sent = keys;
    m_early.clear();
    for (const QString &key : keys)
        m_early.insert(key, Position());
}

void OvInnerPointer::updateSelf(const QString &name, double progress, const std::function<QVariant()> &resultFunction)
{
    m_resultFunction = resultFunction;
    updateStack(m_self, name, progress);
    for (const QString &key : m_children.keys())
        if (compare(m_children.value(key), m_self) == Diverged)
            dropDiverged(key, name);
    updateSchedule();
}

void OvInnerPointer::updateConnection(const QString &key, const QString &name, double progress)
{
    const auto child = m_children.find(key);
    if (child == m_children.end()) {
        keepEarly(key, name, progress);
        return;
    }
    qCDebug(sdNetWorkCategory()).noquote() << "收到进度更新消息：" << key << name << progress;
    updateStack(child.value(), name, progress);
    if (compare(m_self, child.value()) == Diverged)
        dropDiverged(key, name);
    updateSchedule();
}

void OvInnerPointer::keepEarly(const QString &key, const QString &name, double progress)
{
    const auto early = m_early.find(key);
    if (early == m_early.end() || !m_self.isEmpty())
        return;
    qCDebug(sdNetWorkCategory()).noquote() << "收到进度更新消息：" << key << name << progress << "(before this station began)";
    updateStack(early.value(), name, progress);
}

void OvInnerPointer::dropDiverged(const QString &key, const QString &name)
{
    qCInfo(sdNetWorkCategory()).noquote() << "断开关系：" << key << name;
    requestBreak(key);
    m_children.remove(key);
}

void OvInnerPointer::updateSchedule()
{
    const Pointer minimum = getMinimumSchedule();
    if (minimum == m_schedule)
        return;
    m_schedule = minimum;
    m_waiting = true;
    if (m_upper.isEmpty()) {
        wakeDone(minimum.name, minimum.progress, result());
        return;
    }
    qCDebug(sdNetWorkCategory()).noquote() << "向上通知进度!" << minimum.name << minimum.progress;
    send(m_upper, ProgressRequest, OvSyncPointRequests::progressPack(minimum.name, minimum.progress));
}

void OvInnerPointer::wakeDone(const QString &name, double progress, const QVariant &given)
{
    const Pointer top = m_self.isEmpty() ? Pointer() : m_self.top();
    const QVariant value = (top != Pointer{name, progress} || !given.isValid()) ? result() : given;
    // An announcement of a point this station has already left behind does
    // not end its wait for the one it reported last.
    if (Pointer{name, progress} == m_schedule)
        m_waiting = false;
    qCDebug(sdNetWorkCategory()).noquote() << "同步点进度达成: " << name << progress << value.toString();
    const OvDataPack pack = OvSyncPointRequests::reachedPack(name, progress, value);
    for (const QString &key : m_children.keys())
        send(key, ReachedRequest, pack);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(this, pointReachedMessage, std::make_tuple(name, progress, value), true);
}

void OvInnerPointer::breakConnection(const QString &key)
{
    qCInfo(sdNetWorkCategory()).noquote() << "收到同步点断开消息：" << key;
    if (key != m_upper || m_upper.isEmpty()) {
        if (m_children.remove(key))
            updateSchedule();
        return;
    }
    m_upper.clear();
    // Released at once with this station's own value, not by its time-out.
    if (m_waiting)
        wakeDone(m_schedule.name, m_schedule.progress, result());
}

void OvInnerPointer::requestBreak(const QString &key)
{
    m_breaking.insert(key);
    if (!m_core)
        return;
    auto future = QSharedPointer<OvNetFuture>::create(requestWaitMs);
    QPointer<OvInnerPointer> self(this);
    future->whenFinished([self, key](const OvNetFuture &) {
        if (self)
            self->m_breaking.remove(key);
    });
    m_core->sendRequest(future, key, BreakRequest, OvSyncPointRequests::breakPack(), false);
}

void OvInnerPointer::send(const QString &key, int type, const OvDataPack &pack)
{
    if (!m_core)
        return;
    auto future = QSharedPointer<OvNetFuture>::create(requestWaitMs);
    future->whenFinished([](const OvNetFuture &done) {
        qCDebug(sdNetWorkCategory()).noquote() << "耗时:" << done.elapsedMs();
    });
    m_core->sendRequest(future, key, type, pack, false);
}

void OvInnerPointer::finish()
{
    if (m_self.isEmpty())
        return;
    m_self.pop();
    if (m_self.isEmpty()) {
        quitSync();
        return;
    }
    const Pointer enclosing = m_self.top();
    updateSelf(enclosing.name, enclosing.progress + 0.5, {});
}

void OvInnerPointer::quitSync()
{
    QStringList keys = m_children.keys();
    if (!m_upper.isEmpty())
        keys.append(m_upper);
    qCInfo(sdNetWorkCategory()).noquote() << "断开关系：" << keys.join(QLatin1Char(','));
    for (const QString &key : keys)
        requestBreak(key);
    m_children.clear();
    m_upper.clear();
}

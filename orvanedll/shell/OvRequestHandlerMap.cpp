#include "shell/OvRequestHandlerMap.h"

#include "shell/OuterRequest.h"
#include "shell/OvSDNetwork.h"

#include "network/link/OvConnection.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int masterRole = 0x2;
// A request's text list holds at most this many GUIDs.
constexpr int mostListedTexts = 10000;

int localRole()
{
    return OvSDNetwork::isInstalled() ? OvSDNetwork::shared()->localRole() : 0;
}

QString configuredMaster()
{
    return OvConfiger::instance()->getConfigVariant(QStringLiteral("ClockMaster")).toString();
}

bool isConfiguredMaster(const OvRequestConnection &connection)
{
    const QString master = configuredMaster();
    return !master.isEmpty() && connection.name == master;
}

bool isRelatedMaster(const OvRequestConnection &connection)
{
    if ((connection.role & masterRole) == 0)
        return false;
    if (isConfiguredMaster(connection))
        return true;
    return OvSDNetwork::isInstalled() && OvSDNetwork::shared()->relatedConnectionNames(masterRole).contains(connection.name);
}

const char *refusalReason(OvRequestHandlerMap::Senders senders)
{
    switch (senders) {
    case OvRequestHandlerMap::Senders::ThisStation:
        return "only this station asks it";
    case OvRequestHandlerMap::Senders::AnyPeer:
        return "its connection did not prove the station secret";
    case OvRequestHandlerMap::Senders::HigherRank:
        return "only a station of higher rank that proved the station secret may send it";
    case OvRequestHandlerMap::Senders::ConfiguredMaster:
        return "only the configured master's proven connection may send it";
    case OvRequestHandlerMap::Senders::StationMaster:
        return "only this station's master may send it";
    }
    return "";
}

} // namespace

bool OvRequestHandlerMap::isClockMaster(const OvRequestConnection &connection)
{
    // A slave's master is the station it accepted a relation from; no
    // page writes "ClockMaster", which only pins the clock to one station.
    if (!configuredMaster().isEmpty())
        return isConfiguredMaster(connection);
    return isRelatedMaster(connection);
}

std::map<int, OvRequestHandlerMap::Entry> &OvRequestHandlerMap::table()
{
    static std::map<int, Entry> handlers;
    return handlers;
}

const std::map<int, OvRequestHandlerMap::Entry> &OvRequestHandlerMap::entries()
{
    return table();
}

OvRequestTable &OvRequestHandlerMap::channelTable()
{
    static OvRequestTable *channels = [] {
        auto *made = new OvRequestTable;
        OvConnection::registerOwnRequests(*made);
        return made;
    }();
    return *channels;
}

const OvRequestTable &OvRequestHandlerMap::requestHandlerMap()
{
    return channelTable();
}

bool OvRequestHandlerMap::registerHandler(int id, Senders senders, const char *name, Handler handler)
{
    if (table().count(id)) {
        qCWarning(lcOrvane) << "Station request" << id << "registered twice; the first handler stays";
        return false;
    }
    table()[id] = Entry{std::move(handler), senders, name};
    channelTable().insert(id, OuterRequest(id));
    return true;
}

bool OvRequestHandlerMap::registerHandler(int id, Senders senders, const char *name,
                                          const std::function<QVariant(const OvDataPack &)> &handler)
{
    return registerHandler(id, senders, name,
                           [handler](const OvRequestConnection *, const OvDataPack &pack) { return handler(pack); });
}

const OvRequestHandlerMap::Entry *OvRequestHandlerMap::find(int id)
{
    const auto found = table().find(id);
    return found == table().end() ? nullptr : &found->second;
}

bool OvRequestHandlerMap::mayAsk(int id, const OvRequestConnection *connection)
{
    const Entry *entry = find(id);
    if (!entry)
        return false;
    if (!connection)
        return true;
    if (!connection->proven)
        return false;
    switch (entry->senders) {
    case Senders::ThisStation:
        return false;
    case Senders::AnyPeer:
        return true;
    case Senders::HigherRank: {
        const int own = localRole();
        return connection->role > 0 && own > 0 && connection->role < own;
    }
    case Senders::ConfiguredMaster:
        return isClockMaster(*connection);
    case Senders::StationMaster:
        return isRelatedMaster(*connection);
    }
    return false;
}

OvRequestHandlerMap::Answer OvRequestHandlerMap::answer(int id, const OvRequestConnection *connection,
                                                        const OvDataPack &pack)
{
    Answer reply;
    const Entry *entry = find(id);
    if (!entry) {
        reply.description = QString::fromUtf8(unknownRequestText);
        return reply;
    }
    reply.known = true;
    if (!mayAsk(id, connection)) {
        qCWarning(lcOrvane).noquote() << "Station request" << id << entry->name << "from" << connection->name << "at"
                                      << connection->address << "refused:"
                                      << (connection->proven ? refusalReason(entry->senders)
                                                             : refusalReason(Senders::AnyPeer));
        reply.refused = true;
        reply.description = QString::fromUtf8(refusedText);
        return reply;
    }
    reply.result = entry->handler(connection, pack);
    reply.description = QString::fromUtf8(answeredText);
    return reply;
}

OvRequestHandlerMap::Answer OvRequestHandlerMap::answerWaiting(int id, const OvRequestConnection *connection,
                                                               const OvDataPack &pack, int waitMs)
{
    const Entry *entry = find(id);
    if (!entry || !mayAsk(id, connection))
        return answer(id, connection, pack);
    QElapsedTimer waited;
    waited.start();
    Answer reply;
    reply.known = true;
    reply.description = QString::fromUtf8(answeredText);
    reply.result = false;
    QTimer tick;
    tick.start(waitPollMs);
    qint64 nextAsk = waitPollMs;
    while (waited.elapsed() < waitMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
        if (waited.elapsed() < nextAsk)
            continue;
        nextAsk = waited.elapsed() + waitPollMs;
        if (waited.elapsed() >= waitMs)
            break;
        if (entry->handler(connection, pack).toBool()) {
            reply.result = true;
            break;
        }
    }
    return reply;
}

QVariant OvRequestHandlerMap::askHere(int id, const OvDataPack &pack)
{
    const Entry *entry = find(id);
    return entry ? entry->handler(nullptr, pack) : QVariant();
}

bool OvRequestHandlerMap::isStateQuestion(int id)
{
    switch (id) {
    case 10001: case 10002: case 10003: case 10004: case 10005:
    case 10006: case 10007: case 10008: case 10010: case 10013:
        return true;
    default:
        return false;
    }
}

// The list's child holds one grandchild per text, the text under "_key0";
// the same shape as the commands' list arguments.
OvDataPack requestTextListPack(const QStringList &texts)
{
    const QString key = OvDataPack::positionalKey(0);
    OvDataPack pack;
    OvDataPack holder;
    for (const QString &text : texts) {
        OvDataPack element;
        element.setValue(key, text);
        holder.appendChild(element);
    }
    pack.setValue(key, 0);
    pack.appendChild(holder);
    return pack;
}

QStringList requestTextList(const OvDataPack &pack)
{
    const QString key = OvDataPack::positionalKey(0);
    bool ok = false;
    const int index = pack.value(key).toInt(&ok);
    if (!ok || index < 0 || index >= pack.childCount())
        return {};
    const OvDataPack holder = pack.childAt(index);
    if (holder.childCount() > mostListedTexts) {
        qCWarning(lcOrvane) << "A station request lists" << holder.childCount() << "texts; at most"
                            << mostListedTexts << "are read";
        return {};
    }
    QStringList texts;
    for (const OvDataPack &element : holder.children())
        texts.append(element.value(key).toString());
    return texts;
}

// The output manager's persistence: the "Orvane" pack of outputs and
// screens, the push streams, and bringing the registry in line with a whole
// project's layout.
#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvPushStreamManager.h"
#include "stage/OvRenderFreeze.h"
#include "safeobject/OvGuid.h"
#include "shell/st_MonitorInfoStru.h"

#include "command/OvCommandManager.h"
#include "datapack/PackSeeker.h"

#include <QHash>
#include <QSet>

OvDataPack OvMonitorManager::toPack()
{
    OvDataPack pack;
    pack.setName(QStringLiteral("Orvane"));
    pack.appendChild(monitorsPack());
    pack.appendChild(screensPack());
    return pack;
}

OvDataPack OvMonitorManager::monitorsPack()
{
    return itemsPack(QStringLiteral("Monitors"), QStringLiteral("monitor"), monitors());
}

OvDataPack OvMonitorManager::screensPack()
{
    return itemsPack(QStringLiteral("Screens"), QStringLiteral("screen"), screens());
}

OvDataPack OvMonitorManager::itemsPack(const QString &name, const QString &childName,
                                       const QList<OvMonitorItem *> &items)
{
    OvDataPack pack;
    pack.setName(name);
    for (OvMonitorItem *item : items) {
        OvDataPack child;
        child.setName(childName);
        item->packdata(child);
        pack.appendChild(child);
    }
    return pack;
}

void OvMonitorManager::loadPack(OvDataPack pack)
{
    const OvDataPack layout = namedChild(pack, QStringLiteral("Orvane"));
    if (!layout.isValid())
        return;
    // Outputs first, then the screens laid over them, presented as one frame;
    // the stations and senders are told once, when the whole layout is in.
    OvRenderFreeze frozen;
    beginUpdate();
    const OvDataPack outputs = namedChild(layout, QStringLiteral("Monitors"));
    if (outputs.isValid())
        loadMonitors(outputs);
    const OvDataPack screenPack = namedChild(layout, QStringLiteral("Screens"));
    if (screenPack.isValid())
        loadScreens(screenPack);
    // The windows were bound before their screens were in.
    refreshAnalogMonitors({});
    endUpdate();
}

namespace {

// A stored item without an identity (its "guid" empty) gets a new one, as
// one without the key does: commands find items by GUID.
void readRecord(st_MonitorInfoStru &record, const OvDataPack &stored)
{
    record.fromPack(stored);
    if (record.guid.isEmpty())
        record.guid = createGuid();
}

} // namespace

void OvMonitorManager::loadMonitors(OvDataPack pack)
{
    for (const OvDataPack &child : pack.children()) {
        st_MonitorInfoStru record;
        readRecord(record, child);
        if (!m_registry)
            continue;
        if (OvMonitorItem *output = m_registry->createOutput(record)) {
            showOutputWindow(output);
            refreshIfIdle();
            output->pushToCanvas(true);
            announceShown(output);
            emit outputsChanged();
        }
    }
}

void OvMonitorManager::loadScreens(OvDataPack pack)
{
    for (const OvDataPack &child : pack.children()) {
        st_MonitorInfoStru record;
        readRecord(record, child);
        if (!m_registry)
            continue;
        if (OvMonitorItem *screen = m_registry->createScreen(record)) {
            screen->pushToCanvas(true);
            announceShown(screen);
        }
    }
}

OvDataPack OvMonitorManager::pushStreamsPack()
{
    return m_pushStreams->pack();
}

void OvMonitorManager::loadPushStreams(OvDataPack pack)
{
    const OvDataPack streams = namedChild(pack, QStringLiteral("PushStreams"));
    if (!streams.isValid())
        return;
    // The output's push comes back; a project of a former layout may hold
    // packs of the stage pushes too, which the manager leaves.
    for (const OvDataPack &child : streams.children())
        if (child.name() == QLatin1String("pushStream"))
            m_pushStreams->unpack(child);
}

void OvMonitorManager::applyPack(OvDataPack pack)
{
    QSet<QString> current;
    for (OvMonitorItem *item : monitors())
        current.insert(item->getInfo().guid);
    for (OvMonitorItem *item : screens())
        current.insert(item->getInfo().guid);

    QHash<QString, OvDataPack> stored;
    QStringList screenOrder;
    const OvDataPack layout = pack.childAt(0);
    PackSeeker(layout)
        .descendants(false)
        .byName(QStringList{QStringLiteral("monitor"), QStringLiteral("screen")})
        .forEach([&](const OvDataPack &item) {
            const QString guid = item.valueText(QStringLiteral("guid"));
            stored.insert(guid, item);
            if (item.name() == QLatin1String("screen"))
                screenOrder.append(guid);
        });
    const QSet<QString> wanted(stored.keyBegin(), stored.keyEnd());
    const QSet<QString> kept = wanted & current;

    beginUpdate();
    for (const QString &guid : current - kept)
        OvMonitorCommands::runLocally(OvMonitorCommands::remove(guid));
    for (const QString &guid : kept) {
        st_MonitorInfoStru record;
        record.fromPack(stored.value(guid));
        OvMonitorCommands::runLocally(OvMonitorCommands::modify(guid, record));
    }
    for (const QString &guid : wanted - kept) {
        const OvDataPack item = stored.value(guid);
        st_MonitorInfoStru record;
        record.fromPack(item);
        if (item.name() == QLatin1String("monitor"))
            OvMonitorCommands::runLocally(OvMonitorCommands::addMonitor(guid, record, false));
        else
            OvMonitorCommands::runLocally(OvMonitorCommands::addScreen(guid, record));
    }
    endUpdate();
    OvMonitorCommands::run(OvMonitorCommands::updateScreenLayer(screenOrder));
    syncRemoteStations();
}

#include "remote/OvStatusItemData.h"

#include "remote/daemonlink/OvDaemonNetDataItem.h"

#include "network/link/OvNetData.h"
#include "ovconfig/OvConfiger.h"

OvStatusItemData::OvStatusItemData()
{
    registerPointerType();
}

OvStatusItemData::OvStatusItemData(const OvStatusItemData &other)
    : QObject(), key(other.key), connectionName(other.connectionName), daemonKey(other.daemonKey),
      expectedRole(other.expectedRole), observerKey(other.observerKey), displayName(other.displayName),
      machineName(other.machineName), address(other.address), role(other.role), product(other.product),
      version(other.version), revision(other.revision), acceptsControl(other.acceptsControl),
      isHeld(other.isHeld), holderKey(other.holderKey), statusFlags(other.statusFlags),
      sourceFlags(other.sourceFlags), cpuUsage(other.cpuUsage), memUsage(other.memUsage),
      thirdApps(other.thirdApps)
{
    registerPointerType();
}

void OvStatusItemData::registerPointerType()
{
    static const int registered = qRegisterMetaType<QSharedPointer<OvStatusItemData>>("OvStatusTreeItemData");
    (void)registered;
}

QSharedPointer<OvStatusItemData> OvStatusItemData::fromNode(const OvNetData &node, int sources, int expectedRole)
{
    auto record = QSharedPointer<OvStatusItemData>::create();
    record->key = node.key();
    record->connectionName = node.peerKey();
    record->displayName = record->connectionName;
    record->machineName = node.name;
    record->address = node.address;
    record->role = node.role;
    // Every station record is of this program: its identifier names the
    // installation, not the product (named as the daemons name it), and two
    // installations of one build match.
    record->product = QStringLiteral("Orvane Y4");
    record->version = node.version;
    record->revision = node.buildText;
    record->acceptsControl = node.allowRelation;
    record->isHeld = node.bound;
    record->holderKey = node.boundKey;
    record->sourceFlags = sources;
    record->expectedRole = expectedRole;
    return record;
}

QSharedPointer<OvStatusItemData> OvStatusItemData::fromDaemon(const OvDaemonLib::OvDaemonNetDataItem &item,
                                                              int sources)
{
    auto record = QSharedPointer<OvStatusItemData>::create();
    record->key = item.key();
    record->daemonKey = record->key;
    record->displayName = record->key;
    record->machineName = item.userName;
    record->address = QHostAddress(item.address);
    record->product = item.product;
    record->version = item.product_version;
    record->revision = item.svn_version;
    record->cpuUsage = item.cpu_usage;
    record->memUsage = item.mem_usage;
    record->thirdApps = item.third_app;
    record->sourceFlags = sources;
    return record;
}

QString OvStatusItemData::productVersion() const
{
    return product + QLatin1Char(' ') + version;
}

QString OvStatusItemData::fullVersion() const
{
    return revision.isEmpty() ? productVersion() : productVersion() + QLatin1Char('.') + revision;
}

QString OvStatusItemData::versionText() const
{
    return revision.isEmpty() ? version : version + QLatin1Char('.') + revision;
}

QStringList OvStatusItemData::debugLines() const
{
    if (!OvConfiger::instance()->getConfigBool(QStringLiteral("DevelopTool")))
        return {};
    return {QStringLiteral("name: ") + displayName, QStringLiteral("key: ") + key,
            QStringLiteral("sd-con: ") + connectionName, QStringLiteral("daemon-con: ") + daemonKey};
}

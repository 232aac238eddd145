#pragma once
// The status of one machine as the network status manager keeps it: what
// the local node, the relations, the station network and the daemon's
// report say of it (`sourceFlags`), and the status bits derived from that
// (`statusFlags`, each set bit a check passed). Records are shared by
// pointer and compared by identity; pointers travel in QVariant values as
// "OvStatusTreeItemData".
#include <QHostAddress>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTime>

class OvNetData;
namespace OvDaemonLib {
class OvDaemonNetDataItem;
}

class OvStatusItemData : public QObject
{
public:
    // Who contributed (sourceFlags).
    enum Source {
        SourceLocal = 0x1,
        SourceRelation = 0x2,
        SourceNetwork = 0x4,
        SourceDaemon = 0x8,
    };
    // The checks passed (statusFlags).
    enum Status {
        Reachable = 0x001,
        ProgramSeen = 0x002,
        DaemonSeen = 0x004,
        VersionMatch = 0x008,
        RoleMatch = 0x010,
        NotHeldByOther = 0x020,
        ClockSynced = 0x040,
        PasswordOk = 0x080,
        ConnectionStarted = 0x100,
        ControlAllowed = 0x200,
    };
    static constexpr int allStatusFlags = 0x3FF;

    OvStatusItemData();
    // Copies every field but the reachability result, which starts anew.
    OvStatusItemData(const OvStatusItemData &other);
    OvStatusItemData &operator=(const OvStatusItemData &) = delete;

    static QSharedPointer<OvStatusItemData> fromNode(const OvNetData &node, int sources, int expectedRole);
    static QSharedPointer<OvStatusItemData> fromDaemon(const OvDaemonLib::OvDaemonNetDataItem &item, int sources);

    bool isValid() const { return !product.isEmpty(); }
    bool has(int source) const { return (sourceFlags & source) != 0; }
    QString productVersion() const;
    QString fullVersion() const;
    QString versionText() const;
    // Whether the full versions are equal, without building their texts.
    bool hasSameVersion(const OvStatusItemData &other) const
    {
        return product == other.product && version == other.version && revision == other.revision;
    }
    // The keys behind the record, with the setting DevelopTool on.
    QStringList debugLines() const;

    QString key;
    QString connectionName;
    QString daemonKey;
    int expectedRole = 0;
    QString observerKey;
    QString displayName;
    QString machineName;
    QHostAddress address;
    int role = 0;
    QString product;
    QString version;
    QString revision;
    bool acceptsControl = true;
    bool isHeld = false;
    QString holderKey;
    int statusFlags = 0;
    int sourceFlags = 0;
    int cpuUsage = -1;
    int memUsage = -1;
    QStringList thirdApps;
    bool pingOk = false;
    QTime pingTime = QTime::currentTime();

private:
    static void registerPointerType();
};

Q_DECLARE_METATYPE(QSharedPointer<OvStatusItemData>)

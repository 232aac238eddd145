#pragma once
// The status of every machine this station has reason to show: the local
// machine, the stations it relates to (on a control end also those of its
// masters), every station the station network knows and every machine the
// local daemon reports. It keeps one record per machine and observer
// (OvStatusItemData), merges what each source says, tests reachability and
// derives each record's status bits, which the status panel, the remote
// operations and the station widgets read.
//
// Main thread only; driven by bus messages and a 500 ms tick. A master's
// relations (request 10019) are asked without waiting: its last answer is
// merged at once and kept for 5 s, a newer one is merged when it arrives.
// Readers reach the manager through shared(); suites may install a
// stand-in made with `driven` false (no bus, no tick).
#include "remote/OvStatusItemData.h"

#include <QElapsedTimer>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>

class OvNetData;
class OvDataPack;

class OvNetworkStatusManager : public QObject
{
    Q_OBJECT
public:
    using Record = QSharedPointer<OvStatusItemData>;
    using Filter = std::function<bool(const Record &)>;
    using Ping = std::function<bool(const QString &address)>;

    static constexpr int tickMs = 500;
    static constexpr int pingIntervalMs = 3000;
    static constexpr int maxPingThreads = 10;
    static constexpr int relationQuery = 10019;
    static constexpr int relationQueryWaitMs = 10000;
    static constexpr int relationCacheMs = 5000;

    bool deleteAtRelease = true;
    // The process-wide manager (made by the early start-up list).
    static OvNetworkStatusManager *instance();
    // What the readers use: the manager that installed itself (the first
    // driven one made) or a stand-in; null before either. Inline, so a
    // reader links nothing of the manager's.
    static OvNetworkStatusManager *shared() { return installedSlot().load(); }
    static void install(OvNetworkStatusManager *manager) { installedSlot().store(manager); }

    explicit OvNetworkStatusManager(bool driven = true);
    ~OvNetworkStatusManager() override;

    virtual Record localItem() const { return m_localItem; }
    // In key order, the newest first within a key.
    virtual QList<Record> items(const Filter &filter = {}) const;
    virtual QList<Record> itemsOf(const QString &key, const Filter &filter = {}) const;
    // Recomputes the record's status bits from its inputs.
    virtual void evaluate(const Record &record);

    // One tick: prune, then the reachability tests.
    void tick();
    // How reachability is tested (the daemon link's ping unless set).
    void setPing(Ping ping);
    // The automatic-build role mask a station is known to have.
    QMap<QString, int> autoBuildMasks() const { return m_autoBuildMasks; }
    // Whether the daemons report an access password on the machine.
    bool reportsPassword(const QString &key) const { return m_reportedPasswords.value(key); }

Q_SIGNALS:
    void sigTestPingFinish(const QString &strConncKey, bool bResult);

protected:
    void customEvent(QEvent *event) override;

private:
    static std::atomic<OvNetworkStatusManager *> &installedSlot()
    {
        static std::atomic<OvNetworkStatusManager *> installed{nullptr};
        return installed;
    }

    struct RelationAnswer
    {
        QStringList reply;
        QElapsedTimer age;
    };

    void subscribe();
    void mergeRecord(const Record &incoming);
    void updateFrom(const Record &stored, const OvStatusItemData &incoming);
    void rebuildAll();
    void rebuildLocalItem();
    void rebuildRelations();
    QList<Record> masterRelationItems() const;
    void queryRelations(const QString &master);
    void mergeRelationAnswer(const QString &master, const QStringList &reply);
    void rebuildNetworkNodes();
    void clearDaemonData();
    void applyDaemonReport(const OvDataPack &pack);
    QStringList stationKeysAt(const OvStatusItemData &reported) const;
    static bool isStale(const OvStatusItemData &record);
    void prune();
    void pruneKey(const QString &key);
    void checkReachability();
    void startPingWhenDue(const QString &key, OvStatusItemData &record, const QTime &now);
    void applyPingResult(const QString &key, bool result);
    Record relationOf(const OvNetData &node, int role, const QString &observer) const;
    Record firstOf(const QString &key) const;
    bool passwordAccepted(const OvStatusItemData &record) const;
    bool connectionStarted(const OvStatusItemData &record, const Record &reference) const;
    void handleNetworkMessage(int id, QEvent *event);

    Record m_localItem;
    QMultiMap<QString, Record> m_records;
    QMap<QString, int> m_autoBuildMasks;
    QMap<QString, bool> m_reportedPasswords;
    QMap<QString, RelationAnswer> m_relationAnswers;
    QSet<QString> m_relationQueries;
    bool m_rebuildingRelations = false;
    bool m_relationsAgain = false;
    Ping m_ping;
    QThreadPool m_pingPool;
    QTimer m_refreshTimer;
};

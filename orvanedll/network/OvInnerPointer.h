#pragma once
// The station network's half of the lock-step points: one per network core,
// on the network thread. It keeps this station's position (a stack of named
// scopes with their progress), the last position each child station
// reported, reports the least advanced position of its subtree to the
// station above (request -9), and at the top of the tree announces every
// newly reached position to its children (request -8) and to this station's
// waiting points (bus message 2522). A child whose position can no longer be
// compared with this station's is dropped with a break request (-7).
//
// The stations form a tree for one command: a station executing a command
// received from a peer reports to that peer; the issuing station is the top.
// Its children are the stations it sent the command to (the related
// connections whose role bits the command's forwarding flags select), and
// only those.
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStack>
#include <QString>
#include <QVariant>

#include <functional>

class OvClient;

class OvInnerPointer : public QObject
{
public:
    // One level of a position: a scope's name and the progress inside it.
    struct Pointer
    {
        QString name;
        double progress = 0.0;
        bool operator==(const Pointer &other) const { return name == other.name && progress == other.progress; }
        bool operator!=(const Pointer &other) const { return !(*this == other); }
    };
    using Position = QStack<Pointer>;

    enum CompareResult { Behind = 0, Ahead = 1, Equal = 2, Diverged = 3 };
    enum Request { BreakRequest = -7, ReachedRequest = -8, ProgressRequest = -9 };
    static constexpr int pointReachedMessage = 2522;
    static constexpr int requestWaitMs = 30000;

    explicit OvInnerPointer(OvClient *core);
    ~OvInnerPointer() override;
    OvInnerPointer(const OvInnerPointer &) = delete;
    OvInnerPointer &operator=(const OvInnerPointer &) = delete;

    // This station sent a command to these stations (none: to nobody): they
    // are its lock-step's children, and until it begins their reports are
    // kept for it (a station that got the command can report before this
    // one's redo has begun).
    void commandSent(const QStringList &keys);
    void beginSync(bool localExecution, int syncFlags);
    void updateSelf(const QString &name, double progress, const std::function<QVariant()> &resultFunction);
    void updateConnection(const QString &key, const QString &name, double progress);
    void wakeDone(const QString &name, double progress, const QVariant &result);
    void breakConnection(const QString &key);
    bool inBreak(const QString &key) const { return m_breaking.contains(key); }
    void finish();
    void quitSync();

    // How lhs stands against rhs; the positions are only read.
    static CompareResult compare(const Position &lhs, const Position &rhs);

    // What the tree looks like from here, for the debug panel and tests.
    QString upper() const { return m_upper; }
    Position self() const { return m_self; }
    QStringList childKeys() const { return m_children.keys(); }
    Position childPosition(const QString &key) const { return m_children.value(key); }
    Pointer schedule() const { return m_schedule; }
    bool isWaiting() const { return m_waiting; }

private:
    Pointer getMinimumSchedule() const;
    void updateSchedule();
    static void updateStack(Position &stack, const QString &name, double progress);
    void requestBreak(const QString &key);
    void keepEarly(const QString &key, const QString &name, double progress);
    void dropDiverged(const QString &key, const QString &name);
    void send(const QString &key, int type, const class OvDataPack &pack);
    QVariant result() const;

    QString m_upper;
    Position m_self;
    QMap<QString, Position> m_children;
    OvClient *m_core;
    std::function<QVariant()> m_resultFunction;
    Pointer m_schedule;
    bool m_waiting = false;
    QSet<QString> m_breaking;
    // The stations the last command this station sent went to.
    QStringList m_sent;
    // Reports of the stations the last command went to, taken before this
    // station's lock-step began.
    QMap<QString, Position> m_early;
};

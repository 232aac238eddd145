#pragma once
// The user-operation facade's project and station operations: open,
// create, save, save under a new name and close the project, quit, hand the
// open project to the peer stations that need it, and the automatic backup.
// They call the project manager, mostly through closures posted to the main
// thread, so a request returns at once and the work runs after the current
// event. Installed as the shell's facade while it lives. Main thread only.
#include "shell/OvUserOperations.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <functional>

class OvProjectManager;

class OvProjectOperations : public QObject, public OvUserOperations
{
    Q_OBJECT
public:
    enum { AskRelatedPeers = 10014, SaveRequest = 11010, MsgClockSynced = 1103 };
    // The bound of the whole peer selection of a control end.
    static inline int peerSelectionBoundMs = 10000;
    // A backup asked during a switch is tried again after this long.
    static inline int backupRetryMs = 10000;

    explicit OvProjectOperations(OvProjectManager *manager, QObject *parent = nullptr);
    ~OvProjectOperations() override;

    void openProject(const QString &mainFile) override;
    void createProject(const QString &mainFile, const QString &templateName) override;
    void saveProject(std::function<void(bool saved)> done = {}) override;
    void saveProjectAs(const QString &path) override;
    void closeProject(bool prompt, bool deferred) override;
    void requestQuit(bool deferred) override;
    // Chooses the peers that must receive the open project. A control end
    // asks each of its masters once, without waiting on the main thread;
    // the list goes on when all answered or the bound passed.
    void syncProjectToPeers() override;

    // Posts the synchronisation of the list unless the same list waits.
    void sendProjectToPeers(const QStringList &stations, bool evenWhenSyncOff = true) override;
    // The automatic backup of the project with that GUID, tried again every
    // 10 s while a switch runs.
    void backupProject(const QString &projectGuid) override;

    // The posted halves.
    // A save asked by a peer (request 11010) does not ask the peers again.
    // False when nothing was written; a failure is told to the operator.
    bool saveProjectNow(bool askPeers = true);
    bool saveProjectAsNow(const QString &path);
    void saveProjectForPeer();
    void quitNow();
    void runProjectSync(const QStringList &stations, bool evenWhenSyncOff);
    void autoPlayRealStages();
    // A station's core clock follows this one's (bus 1103): an unattended
    // station hands the open project to a display station at once.
    void onClockSynced(const QString &station);

    QStringList pendingSync() const { return m_pendingSync; }
    // Whether a peer is left out, given the names the masters answered.
    bool isExcludedFromProjectSync(const QString &peer, const QStringList &masters, const QStringList &masterAnswers,
                                   const QStringList &remoteOutputAddresses) const;

Q_SIGNALS:
    // The peer selection ended with this list (for the window's status).
    void peersSelected(const QStringList &stations);

protected:
    void customEvent(QEvent *event) override;

private:
    void post(std::function<void()> action);
    // Runs a posted operation, or keeps it for after the one that runs: an
    // operation waits (for the stations, for the programs to load, for an
    // answer) with the event loop turning, and an opening or a creation
    // that ran inside a half-done save or close freed what it still used.
    void runInTurn(std::function<void()> action);
    void runSteps(std::function<void()> action);
    void runNextStep(std::function<void()> step);
    // Called by a running operation: the step runs in a later turn, before
    // any other operation.
    void thenInNextTurn(std::function<void()> step);
    bool projectOpenOrComing() const;
    bool excludedByRank(const QString &peer) const;
    void finishSelection(const QStringList &candidates, const QStringList &masters, const QStringList &answers);

    QPointer<OvProjectManager> m_manager;
    QStringList m_pendingSync;
    bool m_pendingSet = false;
    OvUserOperations *m_previous = nullptr;
    bool m_running = false;
    std::deque<std::function<void()>> m_waiting;
    std::function<void()> m_nextStep;
    bool m_quitting = false;
};

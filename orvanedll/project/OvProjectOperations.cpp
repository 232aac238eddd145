#include "project/OvProjectOperations.h"

#include "project/OvProject.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectOpening.h"
#include "project/OvProjectStations.h"
#include "project/OvProjectSync.h"

#include "command/OvCommandBase.h"
#include "datapack/OvDataPack.h"
#include "dialogs/OvTipDlg.h"
#include "dialogs/OvTipDlgDisplay.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvSwitchDetector.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvRemoteOutputs.h"

#include <QMainWindow>
#include <QSet>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

constexpr int kEveryRole = 0xFFFFFF;
constexpr int kMasterRole = 2;
constexpr int kSlaveRole = 8;
constexpr int kControlEnd = 1;
constexpr int kMsgProjectClosed = 1160;

OvProjectStations *peerStations()
{
    return OvProjectStations::shared();
}

OvConfiger *store()
{
    return OvConfiger::instance();
}

using SyncCommandsOn = OvCMD::OvCommandBase::SendDespiteSyncOff;

} // namespace

OvProjectOperations::OvProjectOperations(OvProjectManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager)
{
    m_previous = OvUserOperations::isInstalled() ? OvUserOperations::shared() : nullptr;
    OvUserOperations::install(this);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->subscribe(this, MsgClockSynced);
}

OvProjectOperations::~OvProjectOperations()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->unsubscribe(this, MsgClockSynced);
    if (OvUserOperations::shared() == this)
        OvUserOperations::install(m_previous);
}

void OvProjectOperations::post(std::function<void()> action)
{
    QPointer<OvProjectOperations> self(this);
    InvokerHelper::postAction(InvokerHelper::instance(), [self, action = std::move(action)] {
        if (self)
            self->runInTurn(action);
    });
}

void OvProjectOperations::runInTurn(std::function<void()> action)
{
    if (m_running) {
        m_waiting.push_back(std::move(action));
        return;
    }
    m_running = true;
    runSteps(std::move(action));
}

void OvProjectOperations::runSteps(std::function<void()> action)
{
    QPointer<OvProjectOperations> self(this);
    for (;;) {
        action();
        if (!self)
            return;
        if (m_nextStep) {
            // The rest runs in a later turn of the event loop, so the window
            // draws and answers in between; what was asked meanwhile waits
            // behind it. Posted to this object, not the invoker, whose queue
            // a quit clears.
            std::function<void()> next = std::exchange(m_nextStep, {});
            QMetaObject::invokeMethod(
                this, [self, next = std::move(next)] {
                    if (self)
                        self->runNextStep(next);
                },
                Qt::QueuedConnection);
            return;
        }
        if (m_waiting.empty())
            break;
        action = std::move(m_waiting.front());
        m_waiting.pop_front();
    }
    m_running = false;
}

void OvProjectOperations::runNextStep(std::function<void()> step)
{
    // A quit decided meanwhile (asked at once, not queued behind the switch)
    // opens nothing more on the way out.
    if (m_quitting) {
        m_waiting.clear();
        m_running = false;
        return;
    }
    runSteps(std::move(step));
}

void OvProjectOperations::thenInNextTurn(std::function<void()> step)
{
    m_nextStep = std::move(step);
}

void OvProjectOperations::openProject(const QString &mainFile)
{
    // Closing the open project and loading the other one each hold the main
    // thread a while: they run in two turns.
    post([this, mainFile] {
        if (!m_manager)
            return;
        if (std::shared_ptr<OvProjectOpening> opening = m_manager->leaveForProjectFile(mainFile))
            thenInNextTurn([this, opening] {
                if (m_manager)
                    m_manager->finishOpening(*opening);
            });
    });
    syncProjectToPeers();
    post([this] { autoPlayRealStages(); });
}

void OvProjectOperations::createProject(const QString &mainFile, const QString &templateName)
{
    post([this, mainFile, templateName] {
        if (!m_manager)
            return;
        if (std::shared_ptr<OvProjectOpening> opening = m_manager->leaveForNewProject(mainFile, templateName))
            thenInNextTurn([this, opening] {
                if (m_manager)
                    m_manager->finishOpening(*opening);
            });
    });
    syncProjectToPeers();
    post([this] { autoPlayRealStages(); });
}

bool OvProjectOperations::projectOpenOrComing() const
{
    // Between the halves of a switch no project is open, and the one coming
    // is what a save or close asked then acts on.
    return m_manager && (m_manager->isProjectOpen() || m_nextStep || m_running);
}

void OvProjectOperations::saveProject(std::function<void(bool)> done)
{
    if (!projectOpenOrComing()) {
        if (done)
            done(false);
        return;
    }
    post([this, done = std::move(done)] {
        const bool saved = saveProjectNow();
        if (done)
            done(saved);
    });
}

void OvProjectOperations::saveProjectForPeer()
{
    if (m_manager && m_manager->isProjectOpen())
        post([this] { saveProjectNow(false); });
}

bool OvProjectOperations::saveProjectNow(bool askPeers)
{
    if (!m_manager || !m_manager->isProjectOpen())
        return false;
    const auto target = m_manager->saveTarget();
    if (target.first)
        return saveProjectAsNow(target.second);
    const bool saved = m_manager->saveProject();
    if (!saved && !m_manager->lastSaveError().isEmpty()) {
        m_manager->tellSaveFailed(tr("保存工程"));
        return false;
    }
    if (askPeers)
        for (const QString &peer : peerStations()->relatedConnectionNames(0x6))
            peerStations()->postRequest(peer, SaveRequest, OvDataPack());
    return saved;
}

bool OvProjectOperations::saveProjectAsNow(const QString &path)
{
    if (!m_manager || !m_manager->isProjectOpen())
        return false;
    if (m_manager->saveProjectAs(path))
        return true;
    m_manager->tellSaveFailed(tr("另存为"));
    return false;
}

void OvProjectOperations::saveProjectAs(const QString &path)
{
    if (projectOpenOrComing())
        post([this, path] { saveProjectAsNow(path); });
}

void OvProjectOperations::closeProject(bool prompt, bool deferred)
{
    if (!projectOpenOrComing() || (!deferred && !m_manager->isProjectOpen()))
        return;
    if (deferred)
        post([this, prompt] {
            if (m_manager)
                m_manager->closeWithPrompt(prompt);
        });
    else
        m_manager->closeWithPrompt(prompt);
}

void OvProjectOperations::requestQuit(bool deferred)
{
    if (deferred)
        post([this] { quitNow(); });
    else
        quitNow();
}

void OvProjectOperations::quitNow()
{
    // Nothing queued runs after the decision to quit.
    InvokerHelper::instance()->clearEvents(-1);
    const bool unattended = store()->getConfigBool(QStringLiteral("Unattended"));
    QMainWindow *window = OvMainWindowAccess::current();
    if (!unattended) {
        const auto buttons = OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::Cancel);
        if (store()->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display")) {
            if (OvTipDlgDisplay::question(window, tr("退出"), tr("确定退出?"), buttons, OvFrameDialog::Yes) !=
                OvFrameDialog::Yes)
                return;
        } else if (!(m_manager && m_manager->isProjectModified())) {
            // A project with changes is asked only whether to save it.
            if (OvTipDlg::question(window, tr("退出"), tr("确定退出?"), buttons, OvFrameDialog::Yes) !=
                OvFrameDialog::Yes)
                return;
        }
    }
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (window && bus)
        bus->unsubscribeSender(window, kMsgProjectClosed, nullptr);
    if (m_manager)
        m_manager->closeWithPrompt(!unattended);
    if (m_manager && m_manager->isProjectOpen()) {
        if (window && bus)
            bus->subscribe(window, kMsgProjectClosed);
        return;
    }
    m_quitting = true;
    if (window)
        OvMainWindowAccess::closeAfterQuit();
}

// The project goes only down in rank, and never to a slave here: slaves
// get it through the tool bar's slave update, which chooses them by hand
// and shows the transfer dialog for them.
bool OvProjectOperations::excludedByRank(const QString &peer) const
{
    const int role = peerStations()->nodeRole(peer);
    return role <= peerStations()->localRole() || role == kSlaveRole;
}

bool OvProjectOperations::isExcludedFromProjectSync(const QString &peer, const QStringList &masters,
                                                    const QStringList &masterAnswers,
                                                    const QStringList &remoteOutputAddresses) const
{
    if (excludedByRank(peer))
        return true;
    if (peerStations()->localRole() != kControlEnd)
        return !peerStations()->hasConnection(peer, kEveryRole);
    if (masters.isEmpty())
        return true;
    if (masters.contains(peer))
        return false;
    if (remoteOutputAddresses.contains(peerStations()->nodeAddress(peer)))
        return false;
    return !masterAnswers.contains(peer);
}

void OvProjectOperations::syncProjectToPeers()
{
    if (!m_manager || !m_manager->isProjectOpen() || !peerStations()->hasCore())
        return;
    QStringList candidates;
    for (const QString &peer : peerStations()->connectionNames(kEveryRole))
        if (!excludedByRank(peer))
            candidates.append(peer);
    const QStringList masters =
        peerStations()->localRole() == kControlEnd ? peerStations()->relatedConnectionNames(kMasterRole) : QStringList();
    if (masters.isEmpty()) {
        finishSelection(candidates, masters, {});
        return;
    }
    // Each master is asked once; the selection goes on when all answered or
    // the bound passed, whichever comes first, and never blocks meanwhile.
    struct Asking
    {
        int waiting = 0;
        bool done = false;
        QSet<QString> answers;
    };
    auto asking = std::make_shared<Asking>();
    QPointer<OvProjectOperations> self(this);
    auto finish = [self, asking, candidates, masters] {
        if (asking->done || !self)
            return;
        asking->done = true;
        if (asking->waiting > 0)
            qCWarning(lcStationSync, "%d masters did not name their stations in time", asking->waiting);
        self->finishSelection(candidates, masters, QStringList(asking->answers.cbegin(), asking->answers.cend()));
    };
    asking->waiting = masters.size();
    for (const QString &master : masters) {
        const bool sent = peerStations()->sendRequest(master, AskRelatedPeers, OvDataPack(), false,
                                                      peerSelectionBoundMs,
                                                      [asking, finish](const QVariant &result, bool answered) {
                                                          if (asking->done)
                                                              return;
                                                          if (answered)
                                                              for (const QString &name : result.toStringList())
                                                                  asking->answers.insert(name);
                                                          if (--asking->waiting == 0)
                                                              finish();
                                                      });
        if (!sent)
            --asking->waiting;
    }
    if (asking->waiting == 0)
        finish();
    else
        QTimer::singleShot(peerSelectionBoundMs, this, finish);
}

void OvProjectOperations::finishSelection(const QStringList &candidates, const QStringList &masters,
                                          const QStringList &answers)
{
    // Machines that show this station's remote outputs.
    QStringList remoteOutputs;
    if (OvRemoteOutputs::isInstalled())
        for (const OvRemoteOutput &output : OvRemoteOutputs::shared()->remoteOutputs())
            remoteOutputs.append(output.address);
    QStringList selected;
    for (const QString &peer : candidates)
        if (!isExcludedFromProjectSync(peer, masters, answers, remoteOutputs))
            selected.append(peer);
    Q_EMIT peersSelected(selected);
    sendProjectToPeers(selected);
}

void OvProjectOperations::sendProjectToPeers(const QStringList &stations, bool evenWhenSyncOff)
{
    if (stations == m_pendingSync && (m_pendingSet || stations.isEmpty()))
        return;
    m_pendingSync = stations;
    m_pendingSet = true;
    post([this, stations, evenWhenSyncOff] { runProjectSync(stations, evenWhenSyncOff); });
}

void OvProjectOperations::runProjectSync(const QStringList &stations, bool evenWhenSyncOff)
{
    {
        SyncCommandsOn syncCommands(evenWhenSyncOff);
        qCDebug(lcStationSync).noquote() << "SyncProject To:" << QStringLiteral("(%1)").arg(stations.join(", "));
        if (m_manager)
            m_manager->syncToStations(stations);
    }
    m_pendingSync.clear();
    m_pendingSet = false;
}

void OvProjectOperations::autoPlayRealStages()
{
    SyncCommandsOn syncCommands;
    OvUserOperations::shared()->startRealStagesAfterLoad(store()->getConfigBool(QStringLiteral("RealAutoPlay")));
}

void OvProjectOperations::customEvent(QEvent *event)
{
    if (int(event->type()) != MsgClockSynced)
        return;
    if (const auto *message = dynamic_cast<OvAnyDataEvent *>(event))
        if (const auto *station = message->valueAs<QString>())
            onClockSynced(*station);
}

void OvProjectOperations::onClockSynced(const QString &station)
{
    qCInfo(lcStationSync).noquote() << "和" << station << "的内核时钟同步完成!";
    if (!store()->getConfigBool(QStringLiteral("Unattended")) || peerStations()->nodeRole(station) != 0x10)
        return;
    qCInfo(lcStationSync).noquote() << "开始自动更新工程到显示端:" << station;
    sendProjectToPeers({station});
}

void OvProjectOperations::backupProject(const QString &projectGuid)
{
    post([this, projectGuid] {
        OvProject *project = m_manager ? m_manager->currentProject() : nullptr;
        if (!project || project->guid() != projectGuid)
            return;
        OvSwitchDetector *detector = OvSwitchDetector::existing();
        if (detector && !detector->isIdle()) {
            QTimer::singleShot(backupRetryMs, this, [this, projectGuid] { backupProject(projectGuid); });
            return;
        }
        project->runBackup();
    });
}

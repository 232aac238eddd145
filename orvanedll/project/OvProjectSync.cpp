#include "project/OvProjectSync.h"

#include "project/OvFileTransferPage.h"
#include "project/OvProject.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectStations.h"
#include "project/OvProjectSyncPack.h"

#include "datapack/OvDataPack.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvProgramManager.h"
#include "shell/OvUserOperations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcStationSync, "SDNetWork")

namespace {

bool s_running = false;

OvProjectStations *syncStations()
{
    return OvProjectStations::shared();
}

OvConfiger *syncSettings()
{
    return OvConfiger::instance();
}

void sendToBus(int id)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(id, false);
}

// Turns the event loop, user input left waiting, until the condition holds
// or the time is up.
bool waitProcessing(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() >= timeoutMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    }
    return true;
}

// The replies of one request sent to several stations.
struct Replies
{
    int awaited = 0;
    QMap<QString, QVariant> answers;
    bool complete() const { return answers.size() >= awaited; }
};

} // namespace

bool OvProjectSync::isRunning()
{
    return s_running;
}

QMap<int, OvDataPack> OvProjectSync::settingsByRole()
{
    QMap<int, OvDataPack> packs;
    OvConfiger *store = syncSettings();
    store->enumConfig([&](const QString &key, const st_ConfigItem &) {
        if (store->isSecret(key))
            return;
        const quint32 roles = store->syncRoles(key);
        for (int role : {0x2, 0x4, 0x8, 0x10}) {
            if (!(roles & quint32(role)))
                continue;
            if (!packs.contains(role))
                packs.insert(role, OvDataPack());
            packs[role].setValue(key, store->value(key));
        }
    });
    return packs;
}

void OvProjectSync::sendSettings(const QStringList &names)
{
    const QMap<int, OvDataPack> packs = settingsByRole();
    for (const QString &name : names) {
        const auto pack = packs.constFind(syncStations()->nodeRole(name));
        if (pack == packs.constEnd())
            continue;
        OvDataPack settingsPack = *pack;
        settingsPack.setName(QStringLiteral("SysSetting"));
        settingsPack.setRuntimeValue(QStringLiteral("mode"), 0);
        // Station passwords stay on this station: peers prove the station
        // secret when they connect, so no password travels in a pack.
        syncStations()->postRequest(name, SettingsRequest, settingsPack);
    }
}

bool OvProjectSync::waitForOpened(const QStringList &names, const QString &syncId)
{
    OvDataPack question;
    question.setValue(OvDataPack::positionalKey(0), syncId);
    auto replies = std::make_shared<Replies>();
    for (const QString &name : names) {
        const bool sent = syncStations()->sendRequest(name, SyncIdRequest, question, true, openedWaitMs,
                                                  [replies, name](const QVariant &result, bool answered) {
                                                      replies->answers.insert(name, answered && result.toBool());
                                                  });
        if (!sent)
            replies->answers.insert(name, false);
    }
    replies->awaited = names.size();
    waitProcessing([&replies] { return replies->complete(); }, openedWaitMs + 1000);
    if (!replies->complete())
        return false;
    // A station that answered that it did not open the pack has not got it.
    for (const QVariant &opened : replies->answers)
        if (!opened.toBool())
            return false;
    return true;
}

void OvProjectSync::sendPlayState(const QStringList &names)
{
    // A control end hands over its files' positions; every other station
    // its files' play alignment on the player clock.
    const bool controlEnd = syncStations()->localRole() == 1;
    OvDataPack state;
    if (OvProgramManager *programs = OvProgramManager::existing())
        state = controlEnd ? programs->fileProgressPacks() : programs->playAlignmentPacks();
    else
        state.setName(controlEnd ? QStringLiteral("AllFileProgressPacks") : QStringLiteral("PlayAlignmentPacks"));
    for (const QString &name : names)
        syncStations()->postRequest(name, controlEnd ? FileProgressRequest : PlayAlignmentRequest, state);
}

QMap<QString, QStringList> OvProjectSync::sendMissingFiles(const QStringList &names, const QStringList &mediaPaths)
{
    QMap<QString, QStringList> sent;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendPointer(MsgTransferStarts, nullptr, false);
    auto replies = std::make_shared<Replies>();
    for (const QString &name : names) {
        const bool sent = syncStations()->sendRequest(name, MissingFilesRequest, OvDataPack(), false, missingFilesWaitMs,
                                                  [replies, name](const QVariant &result, bool answered) {
                                                      replies->answers.insert(name, answered ? result : QVariant());
                                                  });
        if (!sent)
            replies->answers.insert(name, QVariant());
    }
    replies->awaited = names.size();
    waitProcessing([&replies] { return replies->complete(); }, missingFilesWaitMs + 1000);
    for (const QString &name : names) {
        const QVariant answer = replies->answers.value(name);
        // Said, so that a backup left without its media is not a mystery.
        if (!answer.isValid())
            qCWarning(lcStationSync, "Station %s did not say which media files it lacks in time; none were sent",
                      qPrintable(name));
        QStringList wanted;
        // A station may ask only for the media files of the project it got.
        for (const QString &path : answer.toStringList()) {
            if (mediaPaths.contains(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))))
                wanted.append(path);
            else
                qCWarning(lcStationSync, "Station %s asked for a file outside the project: %s", qPrintable(name),
                          qPrintable(path.left(256)));
        }
        if (wanted.isEmpty())
            continue;
        syncStations()->sendFiles(name, wanted);
        sent.insert(name, wanted);
    }
    return sent;
}

bool OvProjectSync::wantsTransferDialog(const QStringList &names)
{
    if (syncSettings()->getConfigBool(QStringLiteral("Unattended")))
        return false;   // nobody to watch it; the transfers run on
    bool wanted = syncStations()->localRole() == 1;
    for (const QString &name : names)
        wanted = wanted || syncStations()->nodeRole(name) == 8;
    return wanted;
}

void OvProjectSync::showTransferDialog(OvFileTransferPage *page, const QStringList &names)
{
    page->resize(transferDialogWidth, page->height());
    OvFrameDialog dialog(QCoreApplication::translate("OvProjectSync", "更新"), page, OvFrameDialog::Cancel,
                         QApplication::activeWindow());
    QAbstractButton *button = dialog.button(OvFrameDialog::Cancel);
    auto markDone = [button] { button->setText(QCoreApplication::translate("OvProjectSync", "完成")); };
    QObject::connect(page, &OvFileTransferPage::transferCompleteSignal, button, markDone);
    if (page->isComplete())
        markDone();
    dialog.exec();
    for (const QString &name : names)
        syncStations()->abortTransfers(name);
}

void OvProjectSync::warnTimedOut()
{
    qCWarning(lcStationSync, "The project synchronisation timed out");
    if (syncSettings()->getConfigBool(QStringLiteral("Unattended")))
        return;
    OvTipDlg::warning(nullptr, QStringLiteral("警告"), QStringLiteral("同步工程超时，请重试"), OvFrameDialog::Ok);
}

OvProjectSync::Outcome OvProjectSync::syncToStations(OvProjectManager &manager, const QStringList &names)
{
    if (!manager.isProjectOpen() || names.isEmpty())
        return NotStarted;
    if (s_running) {
        qCWarning(lcStationSync, "A project synchronisation is running; the one to %s is not started",
                  qPrintable(names.join(QStringLiteral(", "))));
        return NotStarted;
    }
    s_running = true;
    for (const QString &name : names)
        syncStations()->abortTransfers(name);
    sendToBus(MsgSyncStarts);
    sendSettings(names);

    const OvDataPack pack = manager.currentProject()->toSyncPack();
    const OvDataPack root = pack.childAt(OvProjectSyncPack::RootChild);
    for (const QString &name : names)
        syncStations()->postRequest(name, ProjectRequest, pack);
    const bool opened = waitForOpened(names, OvProjectSyncPack::syncIdOf(root));
    sendPlayState(names);
    sendToBus(MsgProjectSent);
    OvUserOperations::shared()->setWorkMode(syncSettings()->getConfigInt(QStringLiteral("RealMode")), true);

    std::unique_ptr<OvFileTransferPage> page(wantsTransferDialog(names) ? new OvFileTransferPage : nullptr);
    if (opened) {
        const QMap<QString, QStringList> sent = sendMissingFiles(names, OvProjectSyncPack::mediaPaths(root));
        // The page learns what goes where from the transfer channels' messages.
        if (page && sent.isEmpty())
            page.reset();
    }
    s_running = false;
    if (!opened)
        warnTimedOut();
    if (page)
        showTransferDialog(page.release(), names);
    if (!opened)
        return TimedOut;
    return Completed;
}

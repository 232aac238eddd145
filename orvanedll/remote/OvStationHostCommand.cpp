// The library's by-name entry for host programs and scripts that drive the
// station network from outside: this station's key and role, the relation
// switches and lists, waiting for relations, a volume command run here and
// the volume commands seen from peers, and the access-password dialog.
//   key                 "key=<full key> role=<role> core=<0|1>"
//   autobuild=<mask>    switches automatic relations on for the roles
//   store=<role>:<keys> the stored list of that peer role (comma-separated)
//   related=<mask>:<n>[:<ms>]  waits (default 30 s) for n related stations;
//                       the related keys, comma-separated
//   alone=<mask>[:<ms>] waits (default 30 s) until no station of the mask is
//                       related any more (the peers have left); the related
//                       keys that are left, comma-separated
//   lists=<role>        the stored list and the node table's keys
//   independent         whether no station controls this one
//   volume=<v>          runs the volume command here
//   volumeseen=<v>[:<ms>]  waits (default 60 s) for the volume to become v,
//                       then 2 s more; "volume=<now> runs=<volume commands
//                       run since the program started>"
//   password=<key>:<text>  types the text into the password dialog of that
//                       station and confirms it
//   status=<n>:<checks>[:<ms>]  waits (default 30 s) for n records of the
//                       network status manager that passed every named check
//                       ("ProgramSeen+DaemonSeen"); every record, in key
//                       order: "<key> status=<checks> sources=<sources>", ";"-joined
//   panel               opens the status panel as the window's menu entry
//                       does; "open" once it shows
//   panelrow=<status>[:<ms>]  waits (default 30 s) until a row of another
//                       machine shows a status that begins so; every row,
//                       "<who>|<name>|<address>|<status>", ";"-joined
//   panelshot=<path>    the panel's window as a PNG picture there
//   perftool=<n>[:<ms>] opens the performance tool as its menu entry does and
//                       waits (default 30 s) for n station pages; the
//                       stations of its pages ("RequestCon"), comma-separated
//   black=<0|1>[:<ms>]  once no switch runs here (waiting at most as long),
//                       switches the black output as the window's Ctrl+B
//                       does and waits (default 30 s) until it ended here;
//                       "black=<now> idle=<0|1> related=<related stations>"
//   blackseen=<0|1>[:<ms>]  waits (default 30 s) until the black output is
//                       so and no switch runs here; the same answer
//   entries             whether the window's station entries can be used:
//                       "1029=<0|1> 1030=... 2309=... 2310=... 2374=...
//                       2375=... 2376=..."
//   preplan=<guid>|<media guid>|<clip>  the clip in the media library and a
//                       pre-plan of it, full size on one layer, last in the
//                       first pre-plan group, under those GUIDs, as a project
//                       synchronised from the master holds them; the
//                       pre-plan's GUID
//   openpreplan         opens the pre-plan last made on the real stage as
//                       the facade does; "opened <wall-clock ms of the call>"
//   frames=<folder>:<n>[:<ms>]  waits (default 30 s) until the real stage
//                       shows a program with a file, brings the first
//                       output's window to the front and reads it n times
//                       from the X server, 30 ms apart: the middle row of
//                       each read as <folder>/<k>.png; each read's wall-clock
//                       start and length, "<at>+<took>", comma-separated
//   front               brings the first output's window to the front, so
//                       that later reads of it start at once
//   name=<text>         this station's equipment name, as its heart beats
//                       tell its peers
//   peername=<key>|<text>[|<ms>]  waits (default 30 s) until that peer's
//                       heart beats tell that name; the name they tell
//   clock[=<ms>]        waits (default 10 s) until the player core's play
//                       clock is synchronised (a follower's with its
//                       master's): "synced=<0|1>"
//   wait=<ms>           keeps the program running
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvHostScenePrograms.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "remote/OvInputPwd.h"
#include "remote/OvNetworkStatusManager.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvStartupHooks.h"
#include "shell/OvUserOperations.h"
#include "shell/window/OrvaneWindow.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "interfaces/IVideoPlayerCOM.h"

#include "command/OvCommandManager.h"
#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "smalldialogs/OvPasswordWidget.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QLabel>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace {

// Counts the volume commands that ran here (bus message 1011).
class VolumeRuns : public QObject
{
public:
    VolumeRuns() { OvMsgEngine::instance()->subscribe(this, CmdImpl::GlobalCtrl::VolumeChangedMessage); }
    int runs = 0;

protected:
    void customEvent(QEvent *) override { ++runs; }
};

VolumeRuns &volumeRuns()
{
    static VolumeRuns *counter = new VolumeRuns;
    return *counter;
}

// Counting starts with the program, before the first command a peer sends.
const bool countFromStart = earlySingletonHooks().add(OvEarlySingleton::StationSeams, [] { volumeRuns(); });

OvSDNetwork &network()
{
    return *OvSDNetwork::shared();
}

int volumeNow()
{
    return OvConfiger::instance()->getConfigInt(QStringLiteral("Volume"));
}

QString related(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char(':'));
    const int mask = parts.value(0).toInt();
    const int count = parts.value(1).toInt();
    const int waitMs = parts.size() > 2 ? parts.value(2).toInt() : 30000;
    waitForHostState([&] { return network().relatedConnectionNames(mask).size() >= count; }, waitMs);
    return network().relatedConnectionNames(mask).join(QLatin1Char(','));
}

QString alone(const QString &argument)
{
    const int mask = argument.section(QLatin1Char(':'), 0, 0).toInt();
    const int waitMs = argument.contains(QLatin1Char(':')) ? argument.section(QLatin1Char(':'), 1).toInt() : 30000;
    waitForHostState([mask] { return network().relatedConnectionNames(mask).isEmpty(); }, waitMs);
    return network().relatedConnectionNames(mask).join(QLatin1Char(','));
}

QString volumeSeen(const QString &argument)
{
    const int wanted = argument.section(QLatin1Char(':'), 0, 0).toInt();
    const int waitMs = argument.contains(QLatin1Char(':')) ? argument.section(QLatin1Char(':'), 1).toInt() : 60000;
    waitForHostState([wanted] { return volumeNow() == wanted; }, waitMs);
    if (volumeNow() == wanted)
        waitForHostState([] { return false; }, 2000);
    return QStringLiteral("volume=%1 runs=%2").arg(volumeNow()).arg(volumeRuns().runs);
}

bool blackNow()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_BlackOutput"));
}

bool switchIdle()
{
    OvSwitchDetector *detector = OvSwitchDetector::instance();
    return !detector || detector->isIdle();
}

// Waits until the black output is `wanted` and no switch runs here.
QString blackSeen(const QString &argument)
{
    const bool wanted = argument.section(QLatin1Char(':'), 0, 0).toInt() != 0;
    const int waitMs = argument.contains(QLatin1Char(':')) ? argument.section(QLatin1Char(':'), 1).toInt() : 30000;
    waitForHostState([wanted] { return blackNow() == wanted && switchIdle(); }, waitMs);
    return QStringLiteral("black=%1 idle=%2 related=%3")
        .arg(int(blackNow()))
        .arg(int(switchIdle()))
        .arg(network().relatedConnectionNames(OvSDNetwork::allRoles).size());
}

QString switchBlack(const QString &argument)
{
    // As a person would, it waits for a running switch or cut (a pre-plan
    // opened at the start) to end: the window refuses a switch meanwhile.
    const int waitMs = argument.contains(QLatin1Char(':')) ? argument.section(QLatin1Char(':'), 1).toInt() : 30000;
    waitForHostState([] { return switchIdle(); }, waitMs);
    OvUserOperations::shared()->setBlackOutput(argument.section(QLatin1Char(':'), 0, 0).toInt() != 0);
    return blackSeen(argument);
}

// The window's entries that wait on the station network.
QString stationEntries()
{
    QStringList entries;
    for (int id : {1029, 1030, 2309, 2310, 2374, 2375, 2376})
        entries << QStringLiteral("%1=%2").arg(id).arg(int(OrvaneWindow::isMenuCommandAvailable(id)));
    return entries.join(QLatin1Char(' '));
}

QString typePassword(const QString &argument)
{
    const QString key = argument.section(QLatin1Char(':'), 0, -2);
    OvInputPwd dialog(key);
    dialog.findChild<OvPasswordWidget *>(QStringLiteral("passwordWidget"))->setText(argument.section(QLatin1Char(':'), -1));
    return dialog.onOk() ? QStringLiteral("ok") : QStringLiteral("refused");
}

using StatusRecord = OvNetworkStatusManager::Record;

const QList<QPair<int, QString>> &checkNames()
{
    static const QList<QPair<int, QString>> names{
        {OvStatusItemData::Reachable, "Reachable"},         {OvStatusItemData::ProgramSeen, "ProgramSeen"},
        {OvStatusItemData::DaemonSeen, "DaemonSeen"},       {OvStatusItemData::VersionMatch, "VersionMatch"},
        {OvStatusItemData::RoleMatch, "RoleMatch"},         {OvStatusItemData::NotHeldByOther, "NotHeldByOther"},
        {OvStatusItemData::ClockSynced, "ClockSynced"},     {OvStatusItemData::PasswordOk, "PasswordOk"},
        {OvStatusItemData::ConnectionStarted, "ConnectionStarted"},
        {OvStatusItemData::ControlAllowed, "ControlAllowed"}};
    return names;
}

const QList<QPair<int, QString>> &sourceNames()
{
    static const QList<QPair<int, QString>> names{{OvStatusItemData::SourceLocal, "Local"},
                                                  {OvStatusItemData::SourceRelation, "Relation"},
                                                  {OvStatusItemData::SourceNetwork, "Network"},
                                                  {OvStatusItemData::SourceDaemon, "Daemon"}};
    return names;
}

QString namesOf(int flags, const QList<QPair<int, QString>> &names)
{
    QStringList set;
    for (const auto &name : names)
        if (flags & name.first)
            set << name.second;
    return set.join(QLatin1Char('+'));
}

int flagsOf(const QString &text, const QList<QPair<int, QString>> &names)
{
    int flags = 0;
    for (const auto &name : names)
        if (text.split(QLatin1Char('+')).contains(name.second))
            flags |= name.first;
    return flags;
}

QString describe(const QList<StatusRecord> &records)
{
    QStringList lines;
    for (const StatusRecord &record : records)
        lines << QStringLiteral("%1 status=%2 sources=%3")
                     .arg(record->key, namesOf(record->statusFlags, checkNames()),
                          namesOf(record->sourceFlags, sourceNames()));
    return lines.join(QLatin1Char(';'));
}

QString statusRecords(const QString &argument)
{
    const int count = argument.section(QLatin1Char(':'), 0, 0).toInt();
    const int checks = flagsOf(argument.section(QLatin1Char(':'), 1, 1), checkNames());
    const int waitMs = argument.count(QLatin1Char(':')) >= 2 ? argument.section(QLatin1Char(':'), 2).toInt() : 30000;
    OvNetworkStatusManager *manager = OvNetworkStatusManager::shared();
    if (!manager)
        return QStringLiteral("no status manager");
    const auto passed = [checks](const StatusRecord &record) { return (record->statusFlags & checks) == checks; };
    waitForHostState([&] { return manager->items(passed).size() >= count; }, waitMs);
    return describe(manager->items());
}

constexpr int statusPanelEntry = 2384;
constexpr int statusColumn = 5;

QWidget *statusPanel()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (QWidget *panel = top->findChild<QWidget *>(QStringLiteral("OvNetwrokStatusPanel")))
            if (panel->isVisible())
                return panel;
    return nullptr;
}

// Every row of both trees, each as its labels' texts.
QList<QStringList> panelRows()
{
    QList<QStringList> rows;
    QWidget *panel = statusPanel();
    if (!panel)
        return rows;
    for (QTreeWidget *tree : panel->findChildren<QTreeWidget *>()) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QStringList texts;
            for (int column = 0; column <= statusColumn; ++column) {
                auto *label = qobject_cast<QLabel *>(tree->itemWidget(*it, column));
                texts << (label ? label->text() : QString());
            }
            rows << texts;
        }
    }
    return rows;
}

QString panelRow(const QString &argument)
{
    bool number = false;
    const int waitMs = argument.section(QLatin1Char(':'), -1).toInt(&number);
    const QString wanted = number ? argument.section(QLatin1Char(':'), 0, -2) : argument;
    const QString local = QCoreApplication::translate("OvNetwrokStatusPanel", "本机");
    waitForHostState(
        [&] {
            for (const QStringList &row : panelRows())
                if (row.value(0) != local && row.value(statusColumn).startsWith(wanted))
                    return true;
            return false;
        },
        number ? waitMs : 30000);
    QStringList lines;
    for (const QStringList &row : panelRows())
        lines << QStringList{row.value(0), row.value(1), row.value(2), row.value(statusColumn)}.join(QLatin1Char('|'));
    return lines.join(QLatin1Char(';'));
}

QString panelShot(const QString &path)
{
    QWidget *panel = statusPanel();
    return panel && panel->window()->grab().save(path, "PNG") ? path : QStringLiteral("no panel");
}

constexpr int performanceToolEntry = 1857;

QStringList performancePages()
{
    QStringList stations;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (QWidget *tool = top->findChild<QWidget *>(QStringLiteral("OvPerformanceTool")))
            for (QWidget *page : tool->findChildren<QWidget *>())
                if (page->inherits("OvDebugInfoPanel"))
                    stations << page->property("RequestCon").toString();
    return stations;
}

QString performanceTool(const QString &argument)
{
    const int count = argument.section(QLatin1Char(':'), 0, 0).toInt();
    const int waitMs = argument.contains(QLatin1Char(':')) ? argument.section(QLatin1Char(':'), 1).toInt() : 30000;
    runMenuCommand(performanceToolEntry);
    waitForHostState([count] { return performancePages().size() >= count; }, waitMs);
    return performancePages().join(QLatin1Char(','));
}

OvStageItem *realStage()
{
    return OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
}

QString &lastPrePlan()
{
    static QString guid;
    return guid;
}

OvMediaGroup *firstPrePlanGroup(OvMediaLibraryManager *library)
{
    OvMediaGroup *root = library->groupOfType(OvMediaLibraryManager::prePlansGroupType);
    if (!root)
        return nullptr;
    if (OvMediaGroup *group = root->childGroupAt(0))
        return group;
    return library->createGroup(createGuid(), QStringLiteral("cues"), OvMediaLibraryManager::mediaGroupType, root, -1,
                                false, true);
}

OvMediaItemBase *addClip(const QString &guid, const QString &path)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *media = library ? library->groupOfType(OvMediaLibraryManager::mediaGroupType) : nullptr;
    if (!media)
        return nullptr;
    OvMediaItemBase *clip =
        library->addMediaFile(media, QFileInfo(path).fileName(), MT_Video, path, QFileInfo(path).size(), guid);
    waitForHostState([library] { return !library->initialisationsPending(); }, 20000);
    return clip;
}

// The clip placed on the real stage as the operator would, kept as a
// pre-plan, and taken off again: the output stays as it was until the
// pre-plan opens.
QString makePrePlan(const QString &argument)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *group = library ? firstPrePlanGroup(library) : nullptr;
    OvStageItem *stage = realStage();
    if (!group || !stage)
        return QStringLiteral("no pre-plan library");
    OvMediaItemBase *clip = addClip(argument.section(QLatin1Char('|'), 1, 1), argument.section(QLatin1Char('|'), 2));
    OvProgramItem *program = OvHostScenePrograms::openOnRealStage(clip, QStringLiteral("Cue"), QStringLiteral("图层1"),
                                                                  1920, 1080);
    if (!program)
        return QStringLiteral("no program");
    // Made here alone, as each station's copy of the project holds it, not
    // through the command that would reach the other stations too.
    const QString guid = argument.section(QLatin1Char('|'), 0, 0);
    const OvDataPack pack = OvPrePlanMediaItem::stageProgramPack(stage->programsInStage(), false, QStringLiteral("Cue"),
                                                                 guid, stage->isW6(), {});
    OvPrePlanMediaItem *made = OvPrePlanMediaItem::makeFromProgramPacks(guid, {pack}, QStringLiteral("Cue"),
                                                                        PPDT_PrePlan, PPCT_PrePlan, group, false);
    program->close();
    OvProgramManager::instance()->removeProgram(program);
    if (!made)
        return QStringLiteral("not kept");
    lastPrePlan() = made->guid();
    return lastPrePlan();
}

// The stage's programs, each with its count of files, for an answer that
// tells why nothing is shown.
QString stageContents(OvStageItem *stage)
{
    QStringList programs;
    for (OvProgramItem *program : stage ? stage->programsInStage() : QList<OvProgramItem *>())
        programs << QStringLiteral("%1:%2").arg(program->getName()).arg(program->getAllFiles().size());
    return programs.join(QLatin1Char(';'));
}

bool showsAFile(OvStageItem *stage)
{
    for (OvProgramItem *program : stage ? stage->programsInStage() : QList<OvProgramItem *>())
        if (!program->getAllFiles().isEmpty())
            return true;
    return false;
}

// The window of the first output the project shows.
QWidget *firstOutputWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("OvAnalogMonitor") && top->isVisible())
            return top;
    return nullptr;
}

// The output window brought to the front ahead of the reads, so that they
// start at once.
QPointer<QWidget> &frontWindow()
{
    static QPointer<QWidget> window;
    return window;
}

bool bringOutputToFront(QWidget *window)
{
    if (!window)
        return false;
    if (frontWindow() != window) {
        window->raise();
        turnHostEventsFor(300);
        frontWindow() = window;
    }
    return true;
}

// The output as the X server shows it, read again and again: the player
// core draws on its own thread at its own frame rate.
QString readFrames(const QString &argument)
{
    const QString folder = argument.section(QLatin1Char(':'), 0, 0);
    const int reads = argument.section(QLatin1Char(':'), 1, 1).toInt();
    const int waitMs = argument.count(QLatin1Char(':')) >= 2 ? argument.section(QLatin1Char(':'), 2).toInt() : 30000;
    // The window comes to the front before the file arrives: the reads start
    // as it does, with the clip's first frames.
    QWidget *window = firstOutputWindow();
    QScreen *screen = window ? window->screen() : nullptr;
    if (!screen || !QDir().mkpath(folder) || !bringOutputToFront(window))
        return QStringLiteral("no output window");
    if (!waitForHostState([] { return showsAFile(realStage()); }, waitMs))
        return QStringLiteral("nothing shown: ") + stageContents(realStage());
    const QRect at(window->mapToGlobal(QPoint(0, 0)), window->size());
    QStringList times;
    for (int k = 0; k < reads; ++k) {
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        const QImage row = screen->grabWindow(0, at.x(), at.y() + at.height() / 2, at.width(), 1).toImage();
        times << QStringLiteral("%1+%2").arg(start).arg(QDateTime::currentMSecsSinceEpoch() - start);
        row.save(QStringLiteral("%1/%2.png").arg(folder).arg(k));
        QThread::msleep(30);
    }
    return times.join(QLatin1Char(','));
}

QString peerName(const QString &argument)
{
    const QString key = argument.section(QLatin1Char('|'), 0, 0);
    const QString wanted = argument.section(QLatin1Char('|'), 1, 1);
    const QString waitMs = argument.section(QLatin1Char('|'), 2, 2);
    waitForHostState([&] { return network().nodeData(key).name == wanted; }, waitMs.isEmpty() ? 30000 : waitMs.toInt());
    return network().nodeData(key).name;
}

bool clockSynced()
{
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    IVideoPlayerCOM *core = loader ? loader->player() : nullptr;
    int32_t synced = 0;
    return core && SUCCEEDED(core->GetClockSynced(&synced)) && synced;
}

// Whether this station's play clock is synchronised: a master's always, a
// follower's once it follows its master's.
QString playClock(const QString &argument)
{
    waitForHostState([] { return clockSynced(); }, argument.isEmpty() ? 10000 : argument.toInt());
    return QStringLiteral("synced=%1").arg(int(clockSynced()));
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    volumeRuns();
    if (command == QLatin1String("key")) {
        const OvNetData own = network().localNode();
        return QStringLiteral("key=%1 role=%2 core=%3").arg(own.key()).arg(own.role).arg(network().hasCore());
    }
    if (command == QLatin1String("autobuild")) {
        network().autoBuildRelations(argument.toInt(), true);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("store")) {
        network().upgradeSettings(argument.section(QLatin1Char(':'), 0, 0).toInt(),
                                  argument.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("related"))
        return related(argument);
    if (command == QLatin1String("alone"))
        return alone(argument);
    if (command == QLatin1String("lists")) {
        QStringList nodes = network().addedNodes().keys();
        return QStringLiteral("list=%1 nodes=%2")
            .arg(network().nodeNames(argument.toInt()).join(QLatin1Char(',')), nodes.join(QLatin1Char(',')));
    }
    if (command == QLatin1String("independent"))
        return network().isIndependent() ? QStringLiteral("true") : QStringLiteral("false");
    if (command == QLatin1String("volume")) {
        OvCMD::executeCommand(std::make_shared<CmdImpl::GlobalCtrl::SetVolume>(argument.toInt()));
        return QStringLiteral("volume=%1").arg(volumeNow());
    }
    if (command == QLatin1String("volumeseen"))
        return volumeSeen(argument);
    if (command == QLatin1String("password"))
        return typePassword(argument);
    if (command == QLatin1String("status"))
        return statusRecords(argument);
    if (command == QLatin1String("panel")) {
        runMenuCommand(statusPanelEntry);
        waitForHostState([] { return statusPanel() != nullptr; }, 10000);
        return statusPanel() ? QStringLiteral("open") : QStringLiteral("not shown");
    }
    if (command == QLatin1String("panelrow"))
        return panelRow(argument);
    if (command == QLatin1String("panelshot"))
        return panelShot(argument);
    if (command == QLatin1String("perftool"))
        return performanceTool(argument);
    if (command == QLatin1String("entries"))
        return stationEntries();
    if (command == QLatin1String("black"))
        return switchBlack(argument);
    if (command == QLatin1String("blackseen"))
        return blackSeen(argument);
    if (command == QLatin1String("preplan"))
        return makePrePlan(argument);
    if (command == QLatin1String("openpreplan")) {
        OvUserOperations::shared()->openPreplan(lastPrePlan(), OvStageItem::realOutputGuid, 1, 0);
        return QStringLiteral("opened %1").arg(QDateTime::currentMSecsSinceEpoch());
    }
    if (command == QLatin1String("frames"))
        return readFrames(argument);
    if (command == QLatin1String("front"))
        return bringOutputToFront(firstOutputWindow()) ? QStringLiteral("ok") : QStringLiteral("no output window");
    if (command == QLatin1String("name")) {
        network().setEquipmentName(argument);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("peername"))
        return peerName(argument);
    if (command == QLatin1String("clock"))
        return playClock(argument);
    if (command == QLatin1String("wait")) {
        waitForHostState([] { return false; }, argument.toInt());
        return QStringLiteral("ok");
    }
    *known = false;
    return QStringLiteral("unknown");
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvStationHostCommand(const char *command, const char *argument,
                                                                           char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}

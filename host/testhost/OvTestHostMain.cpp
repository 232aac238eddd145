// A host for start-up tests: the real start-up sequence, driven by options
// that come before "--" on the command line (what follows "--" is the
// command line the library sees, program path first):
//   --token <hex>        the build-identity token to pass (default: the right one)
//   --product <name>     product name (single-instance server names)
//   --display            run as the display station
//   --quit-after <ms>    close the main window after this long
//   --stall <ms>         after the event loop, wait this long before releasing
//   --project <command>[=<argument>]
//                        once the window is made, runs the library's project
//                        command (OvProjectHostCommand; repeatable, in order)
//                        and prints "PROJECT <command> <answer>"
//   --editor <command>[=<argument>]
//                        once the work page's program editing area is made,
//                        the project commands ran and no project is
//                        opening or closing, runs the library's
//                        editing-area command (OvProgramEditHostCommand;
//                        repeatable, in order) and prints
//                        "EDITOR <command> <answer>"
//   --program-library <command>[=<argument>]
//                        runs the library's program library command
//                        (OvProgramLibHostCommand) in its place among the
//                        editing-area commands and prints
//                        "PROGRAMLIB <command> <answer>"
//   --schedule <command>[=<argument>]
//                        runs the library's timed-task command
//                        (OvScheduleHostCommand) in its place among the
//                        editing-area commands and prints
//                        "SCHEDULE <command> <answer>"
//   --echo <command>[=<argument>]
//                        runs the library's echo-window command
//                        (OvProgramEchoHostCommand) in its place among the
//                        editing-area commands and prints
//                        "ECHO <command> <answer>"
//   --library <command>[=<argument>]
//                        runs the library's media library panel command
//                        (OvMediaLibHostCommand) in its place among the
//                        editing-area commands and prints
//                        "LIBRARY <command> <answer>"
//   --preplan <command>[=<argument>]
//                        runs the library's pre-plan group panel command
//                        (OvPrePlanGroupHostCommand) in its place among the
//                        editing-area commands and prints
//                        "PREPLAN <command> <answer>"
//   --settings <command>[=<argument>]
//                        runs the library's system settings command
//                        (OvSettingsHostCommand) in its place among the
//                        editing-area commands and prints
//                        "SETTINGS <command> <answer>"
//   --window-settings <command>[=<argument>]
//                        runs the library's system settings command
//                        (OvSettingsHostCommand) once the main window is made,
//                        without waiting for the editing area (the lock, the
//                        display station's dialog), and prints
//                        "SETTINGS <command> <answer>"
//   --time-line <command>[=<argument>]
//                        runs the library's time-line command
//                        (OvTimeLineHostCommand) in its place among the
//                        editing-area commands and prints
//                        "TIMELINE <command> <answer>"
//   --external <command>[=<argument>]
//                        runs the library's external-control command
//                        (OvExternalControlHostCommand) in its place among
//                        the editing-area commands and prints
//                        "EXTERNAL <command> <answer>"
//   --station <command>[=<argument>]
//                        runs the library's station network command
//                        (OvStationHostCommand) in its place among the
//                        editing-area commands and prints
//                        "STATION <command> <answer>"
//   --transfer <command>[=<argument>]
//                        runs the library's file transfer command
//                        (OvTransferHostCommand) the same way and prints
//                        "TRANSFER <command> <answer>"
//   --cloud <command>[=<argument>]
//                        runs the library's cloud-platform link command
//                        (OvCloudHostCommand) in its place among the
//                        editing-area commands and prints
//                        "CLOUD <command> <answer>"
//   --central <command>[=<argument>]
//                        runs the library's central-control command
//                        (OvCentralControlHostCommand) in its place among the
//                        editing-area commands and prints
//                        "CENTRAL <command> <answer>"
//   --linkage <command>[=<argument>]
//                        runs the library's device linkage command
//                        (OvLinkageHostCommand) in its place among the
//                        editing-area commands and prints
//                        "LINKAGE <command> <answer>"
//   --processors <command>[=<argument>]
//                        runs the library's W2 and W6 command
//                        (OvW2W6HostCommand) in its place among the
//                        editing-area commands and prints
//                        "PROCESSORS <command> <answer>"
//   --ccpage <command>[=<argument>]
//                        runs the library's central-control page command
//                        (OvCCtrlPageHostCommand) the same way and prints
//                        "CCPAGE <command> <answer>"
//   --push <command>[=<argument>]
//                        runs the library's push-stream command
//                        (OvPushStreamHostCommand) in its place among the
//                        editing-area commands and prints
//                        "PUSH <command> <answer>"
//   --export <command>[=<argument>]
//                        runs the library's project export command
//                        (OvExportProjectHostCommand) in its place among the
//                        editing-area commands and prints
//                        "EXPORT <command> <answer>"
//   --plan <command>[=<argument>]
//                        runs the library's plan dialogs command
//                        (OvPlanDialogsHostCommand) in its place among the
//                        editing-area commands and prints
//                        "PLAN <command> <answer>"
//   --audio <command>[=<argument>]
//                        runs the library's sound-card mixer command
//                        (OvAudioMixerHostCommand) in its place among the
//                        editing-area commands and prints
//                        "AUDIO <command> <answer>"
//   --audioplay <command>[=<argument>]
//                        runs the library's background-audio command
//                        (OvAudioPlayHostCommand) in its place among the
//                        editing-area commands and prints
//                        "AUDIOPLAY <command> <answer>"
//   --makevideo <command>[=<argument>]
//                        runs the library's make-video command
//                        (OvMakeVideoHostCommand) in its place among the
//                        editing-area commands and prints
//                        "MAKEVIDEO <command> <answer>"
//   --diagnostics <command>[=<argument>]
//                        runs the library's diagnostics command
//                        (OvDiagnosticsHostCommand) in its place among the
//                        editing-area commands and prints
//                        "DIAGNOSTICS <command> <answer>"
//   --clickplay <command>[=<argument>]
//                        runs the library's click-to-play kiosk command
//                        (OvClickPlayHostCommand) once the main window is
//                        made, as --window-settings does, and prints
//                        "CLICKPLAY <command> <answer>"
//   --diagtools <command>[=<argument>]
//                        runs the library's command of the widget inspector, the
//                        player test and the status bar's load figures
//                        (OvDiagnosticToolsHostCommand) in its place among
//                        the editing-area commands and prints
//                        "DIAGTOOLS <command> <answer>"
//   --window-menu <id>   once the work page is made, asks it about that Window
//                        menu entry, runs it and asks again (repeatable, in
//                        order); prints "WINDOWMENU <id> <enabled> <visible>
//                        <checked>" before and after each run
// Message boxes are answered at once and reported on stdout as
// "MESSAGEBOX <title>|<text>", so a refused start never waits for a person;
// file choosers and the system settings dialog stay open for the scene's
// keys (as does a dialog form placed inside another window).
#include "OvHostSession.h"

#include "shell/OvBuildIdentity.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QEvent>
#include <QLabel>
#include <QLibrary>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The settings scenes drive these dialogs with the display's keys; a scene
// that answers every dialog itself says so on the application while it runs.
bool isDrivenDialog(QDialog *dialog)
{
    if (qApp->property("ovSceneDrivesDialogs").toBool())
        return true;
    for (const char *body : {"OvGlobalSettingNewDlg", "OvPasswordDetectionDlg", "OvAddUserDlg", "OvDisplaySettingDlg",
                             "OvTableForm", "OvMidiKeyEditWidget", "OvMidiOutColorsWidget", "OvDmxKeyEditWidget",
                             "OvOscKeyEditWidget", "OvPushStreamDlg", "OvW2CfgDlg", "OvFileSoundChannelSetDlg",
                             "OvRovivizeRoreSetter", "OvClockWidget", "OvExcelClipper", "tablePreview",
                             "OvPlayListSettingDlg", "OvAddPrePlanDlg", "OvProjectNameDialog", "OvAddHttpMediaDlg",
                             "OvAddSpoutWidget", "OvAddCaptureMediaDlg", "OvNDISenderDlg", "OvCentralCtrlWidget",
                             "OvLinkageDeviceWidget"})
        if (dialog->findChild<QWidget *>(QLatin1String(body)))
            return true;
    return false;
}

class MessageBoxAnswerer : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                std::printf("MESSAGEBOX %s|%s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
                std::fflush(stdout);
                QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
            } else if (auto *dialog = qobject_cast<QDialog *>(watched);
                       dialog && dialog->isWindow() && !qobject_cast<QFileDialog *>(dialog) && !isDrivenDialog(dialog)) {
                QStringList texts;
                for (QLabel *label : dialog->findChildren<QLabel *>())
                    if (!label->text().isEmpty())
                        texts.append(label->text());
                std::printf("DIALOG %s\n", qPrintable(texts.join(QLatin1Char('|'))));
                std::fflush(stdout);
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            }
        }
        return false;
    }
};

void installAnswerer()
{
    qApp->installEventFilter(new MessageBoxAnswerer);
}

QList<int> windowMenuEntries;

// An editing-area or timed-task command, run in the order given.
struct PanelCommand
{
    const char *entry;
    const char *prefix;
    QString line;
};
QList<PanelCommand> editorCommands;

// Runs the editing-area commands once the work page shows the panel.
void runEditorCommandsWhenThePanelExists()
{
    if (editorCommands.isEmpty())
        return;
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libOrvaneDll.so"));
        auto command = reinterpret_cast<OvHostSession::HostCommandFn>(library.resolve("OvProgramEditHostCommand"));
        // The panel shows a stage once the project the project commands
        // made or opened is open.
        char shown[256] = "";
        if (!command || command("state", "", shown, sizeof shown) != 0 || !std::strstr(shown, "page=")
            || std::strstr(shown, "stage=none"))
            return;
        // Not from a loop that a project command turns while it waits: the
        // project it makes or fills is not yet what the scene asked for.
        if (!qApp->property("ovHostProjectCommandsDone").toBool())
            return;
        // Not from a loop that an opening or closing project turns (a
        // project a peer sent opens after the project commands): a command
        // that waits there holds the opening until its own wait is over.
        auto project = reinterpret_cast<OvHostSession::HostCommandFn>(library.resolve("OvProjectHostCommand"));
        char changing[32] = "";
        if (!project || project("state", "", changing, sizeof changing) != 0
            || (std::strcmp(changing, "open") != 0 && std::strcmp(changing, "none") != 0))
            return;
        // Not from a loop that a command turns while it waits for its peers:
        // the commands run here would count as that command's own.
        char commands[16] = "";
        if (command("commands", "", commands, sizeof commands) != 0 || std::strcmp(commands, "idle") != 0)
            return;
        poll->stop();
        for (const PanelCommand &next : editorCommands) {
            auto entry = reinterpret_cast<OvHostSession::HostCommandFn>(library.resolve(next.entry));
            OvHostSession::runHostCommands(entry, {next.line}, next.prefix);
        }
    });
    // After the project commands, which run on the loop's first turn.
    poll->start(500);
}

QList<PanelCommand> windowCommands;

// Runs the commands that need only the main window (the lock, the display
// station's dialogs) once the window is made: once the first command's entry
// answers "window" with "ok".
void runWindowSettingsCommandsWhenTheWindowExists()
{
    if (windowCommands.isEmpty())
        return;
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libOrvaneDll.so"));
        auto command = reinterpret_cast<OvHostSession::HostCommandFn>(library.resolve(windowCommands.first().entry));
        char ready[64] = "";
        // Not from a loop that the window's initialisation turns: a dialog
        // opened there stalled the start.
        if (!qApp->property("ovHostStagesPrepared").toBool() || !command
            || command("window", "", ready, sizeof ready) != 0 || std::strcmp(ready, "ok") != 0)
            return;
        poll->stop();
        for (const PanelCommand &next : windowCommands) {
            auto entry = reinterpret_cast<OvHostSession::HostCommandFn>(library.resolve(next.entry));
            OvHostSession::runHostCommands(entry, {next.line}, next.prefix);
        }
    });
    poll->start(500);
}

bool askPage(QWidget *page, const char *operation, int id)
{
    bool answer = false;
    QMetaObject::invokeMethod(page, operation, Q_RETURN_ARG(bool, answer), Q_ARG(int, id));
    return answer;
}

void printWindowMenuEntry(QWidget *page, int id)
{
    std::printf("WINDOWMENU %d %d %d %d\n", id, askPage(page, "isWindowMenuEnabled", id),
                askPage(page, "isWindowMenuVisible", id), askPage(page, "isWindowMenuChecked", id));
    std::fflush(stdout);
}

// Runs the Window menu entries on the work page once the main window has made
// it, as the title bar's menu does.
void runWindowMenuEntriesWhenThePageExists()
{
    if (windowMenuEntries.isEmpty())
        return;
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        QWidget *page = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!page)
                page = top->findChild<QWidget *>(QStringLiteral("PlayPageWidget"));
        if (!page)
            return;
        poll->stop();
        for (int id : windowMenuEntries) {
            printWindowMenuEntry(page, id);
            askPage(page, "runWindowMenu", id);
            printWindowMenuEntry(page, id);
        }
    });
    poll->start(100);
}

} // namespace

int main(int argc, char **argv)
{
    OvHostOptions options;
    options.token = OvBuildIdentity::token;
    options.printMarkers = true;
    std::vector<char *> forwarded{argv[0]};
    int i = 1;
    for (; i < argc; ++i) {
        const char *arg = argv[i];
        auto next = [&] { return i + 1 < argc ? argv[++i] : const_cast<char *>(""); };
        if (std::strcmp(arg, "--") == 0) {
            ++i;
            break;
        } else if (std::strcmp(arg, "--token") == 0) {
            options.token = std::uint32_t(std::strtoul(next(), nullptr, 16));
        } else if (std::strcmp(arg, "--product") == 0) {
            options.productName = QString::fromLocal8Bit(next());
        } else if (std::strcmp(arg, "--display") == 0) {
            options.exeName = QStringLiteral("Display");
        } else if (std::strcmp(arg, "--quit-after") == 0) {
            options.quitAfterMs = std::atoi(next());
        } else if (std::strcmp(arg, "--stall") == 0) {
            options.stallAfterLoopMs = std::atoi(next());
        } else if (std::strcmp(arg, "--project") == 0) {
            options.projectCommands.append(QString::fromLocal8Bit(next()));
        } else if (std::strcmp(arg, "--editor") == 0) {
            editorCommands.append({"OvProgramEditHostCommand", "EDITOR", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--echo") == 0) {
            editorCommands.append({"OvProgramEchoHostCommand", "ECHO", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--library") == 0) {
            editorCommands.append({"OvMediaLibHostCommand", "LIBRARY", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--preplan") == 0) {
            editorCommands.append({"OvPrePlanGroupHostCommand", "PREPLAN", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--program-library") == 0) {
            editorCommands.append({"OvProgramLibHostCommand", "PROGRAMLIB", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--schedule") == 0) {
            editorCommands.append({"OvScheduleHostCommand", "SCHEDULE", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--settings") == 0) {
            editorCommands.append({"OvSettingsHostCommand", "SETTINGS", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--window-settings") == 0) {
            windowCommands.append({"OvSettingsHostCommand", "SETTINGS", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--clickplay") == 0) {
            windowCommands.append({"OvClickPlayHostCommand", "CLICKPLAY", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--time-line") == 0) {
            editorCommands.append({"OvTimeLineHostCommand", "TIMELINE", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--external") == 0) {
            editorCommands.append({"OvExternalControlHostCommand", "EXTERNAL", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--station") == 0) {
            editorCommands.append({"OvStationHostCommand", "STATION", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--transfer") == 0) {
            editorCommands.append({"OvTransferHostCommand", "TRANSFER", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--cloud") == 0) {
            editorCommands.append({"OvCloudHostCommand", "CLOUD", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--central") == 0) {
            editorCommands.append({"OvCentralControlHostCommand", "CENTRAL", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--ccpage") == 0) {
            editorCommands.append({"OvCCtrlPageHostCommand", "CCPAGE", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--linkage") == 0) {
            editorCommands.append({"OvLinkageHostCommand", "LINKAGE", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--audio") == 0) {
            editorCommands.append({"OvAudioMixerHostCommand", "AUDIO", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--audioplay") == 0) {
            editorCommands.append({"OvAudioPlayHostCommand", "AUDIOPLAY", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--processors") == 0) {
            editorCommands.append({"OvW2W6HostCommand", "PROCESSORS", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--push") == 0) {
            editorCommands.append({"OvPushStreamHostCommand", "PUSH", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--export") == 0) {
            editorCommands.append({"OvExportProjectHostCommand", "EXPORT", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--plan") == 0) {
            editorCommands.append({"OvPlanDialogsHostCommand", "PLAN", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--makevideo") == 0) {
            editorCommands.append({"OvMakeVideoHostCommand", "MAKEVIDEO", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--diagnostics") == 0) {
            editorCommands.append({"OvDiagnosticsHostCommand", "DIAGNOSTICS", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--diagtools") == 0) {
            editorCommands.append({"OvDiagnosticToolsHostCommand", "DIAGTOOLS", QString::fromLocal8Bit(next())});
        } else if (std::strcmp(arg, "--window-menu") == 0) {
            windowMenuEntries.append(std::atoi(next()));
        }
    }
    for (; i < argc; ++i)
        forwarded.push_back(argv[i]);
    forwarded.push_back(nullptr);
    int forwardedCount = int(forwarded.size()) - 1;

    qAddPreRoutine(installAnswerer);
    qAddPreRoutine(runWindowMenuEntriesWhenThePageExists);
    qAddPreRoutine(runEditorCommandsWhenThePanelExists);
    qAddPreRoutine(runWindowSettingsCommandsWhenTheWindowExists);
    OvHostSession session(options);
    return session.run(forwardedCount, forwarded.data());
}

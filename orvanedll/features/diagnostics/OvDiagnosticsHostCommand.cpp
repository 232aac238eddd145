#include "features/diagnostics/OvDiagnosticsHostCommand.h"

#include "features/diagnostics/OvAutoTestTarget.h"
#include "features/diagnostics/OvAutomaticTestingDlg.h"
#include "shell/OvHostModalDialog.h"

#include "menus/OvMenuCommandTable.h"
#include "ovconfig/OvConfiger.h"
#include "perfinfo/OvLoopStallProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace DiagnosticsHostSteps {

constexpr int automaticTestingMenu = 1858;

// Every log line of the last run: the view itself keeps at most 501.
QStringList runLines;
// The resident and the program's own anonymous memory (kB) of each second
// of the last run, after the log line it follows (its place in runLines).
struct MemorySample
{
    int line;
    qint64 residentKb;
    qint64 anonymousKb;
    // Every tenth second: what the project and the heap hold then.
    QString census;
};
std::vector<MemorySample> residentTrace;

// How many of each kind of item the tester may add the project holds, and
// the heap's bytes in use (small blocks and mapped ones) beside what it has
// taken from the system: which of them grow over a long run.
QString projectCensus(const OvAutoTestTarget &target)
{
    const struct mallinfo2 heap = mallinfo2();
    return QStringLiteral("media=%1 pre-plans=%2 outputs=%3 screens=%4 program-files=%5 heap-used-kB=%6 "
                          "heap-taken-kB=%7")
        .arg(target.mediaBelow(target.groupOfType(1), true).size())
        .arg(target.mediaOfType(0x20000).size())
        .arg(target.monitors().size())
        .arg(target.screens().size())
        .arg(target.programFileCount())
        .arg(qint64((heap.uordblks + heap.hblkhd) / 1024))
        .arg(qint64((heap.arena + heap.hblkhd) / 1024));
}

OvAutomaticTestingDlg *dialog()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = top->findChild<OvAutomaticTestingDlg *>())
            return found;
    }
    return nullptr;
}

QDockWidget *dockOf(QWidget *body)
{
    for (QWidget *up = body; up; up = up->parentWidget()) {
        if (auto *dock = qobject_cast<QDockWidget *>(up))
            return dock;
    }
    return nullptr;
}

qint64 residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// The program's own anonymous memory: the resident size without mapped
// files and without the buffers it shares with the X server (an output's
// window keeps its pictures there, as large as the output).
qint64 anonymousKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

QString open()
{
    runMenuCommand(automaticTestingMenu);
    waitForHostState([] { return dialog() && dialog()->isVisible(); }, 5000);
    OvAutomaticTestingDlg *found = dialog();
    QDockWidget *dock = found ? dockOf(found) : nullptr;
    if (dock)
        dock->raise();
    turnHostEventsFor(300);
    return QStringLiteral("shown=%1 content=%2")
        .arg(found && found->isVisible())
        .arg(dock && dock->widget() ? QLatin1String(dock->widget()->metaObject()->className()) : QLatin1String("none"));
}

QString typeInto(QWidget *field, const QString &text)
{
    if (!hostClickOn(field) || !hostPressKeys(QStringLiteral("ctrl+a"))
        || !runPointerTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text}))
        return QStringLiteral("not reached");
    turnHostEventsFor(200);
    return QString();
}

QString folder(OvAutomaticTestingDlg *body, const QString &path)
{
    const QString missed = typeInto(body->form().lineMediaPath, path);
    if (!missed.isEmpty())
        return missed;
    // The field shows a folder's state once it is chosen; typed, the start
    // reads the text as it stands.
    return QStringLiteral("exists=%1 text=%2").arg(QDir(body->form().lineMediaPath->text()).exists()).arg(body->form().lineMediaPath->text());
}

QString tick(OvAutomaticTestingDlg *body, const QString &names)
{
    int ticked = 0;
    for (const QString &name : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("all")) {
            hostClickOn(body->form().btnSelectAlll);
            continue;
        }
        // An operation's box, or a group's "all" box.
        QCheckBox *box = body->findChild<QCheckBox *>(name);
        if (!box)
            return QStringLiteral("no check box ") + name;
        body->form().scrollArea->ensureWidgetVisible(box);
        turnHostEventsFor(50);
        if (hostClickOn(box) && box->isChecked())
            ++ticked;
    }
    int shown = 0;
    for (QCheckBox *box : body->checkBoxes())
        shown += box->isChecked();
    return QStringLiteral("ticked=%1 of %2").arg(ticked).arg(shown);
}

QString interval(OvAutomaticTestingDlg *body, const QString &ms)
{
    const QString missed = typeInto(body->form().timeSet, ms);
    if (!missed.isEmpty())
        return missed;
    hostPressKeys(QStringLiteral("Return"));
    return QStringLiteral("interval=%1").arg(body->interval());
}

// The project operations bring the main window up; the operator's click
// goes to the dock over it.
void raiseDock(OvAutomaticTestingDlg *body)
{
    QWidget *window = body->window();
    window->raise();
    window->activateWindow();
    if (window->windowHandle())
        runPointerTool({QStringLiteral("windowraise"), QString::number(window->windowHandle()->winId())});
    turnHostEventsFor(300);
}

// A window the running tester brings up (an output's, a project's) can come
// over the dock between the raise and the click: the click is tried again
// until the run state follows, three times at most.
QString press(OvAutomaticTestingDlg *body, QPushButton *button, bool running)
{
    for (int attempt = 0; attempt < 3 && body->isRunning() != running; ++attempt) {
        raiseDock(body);
        hostClickOn(button);
        turnHostEventsFor(500);
    }
    return QStringLiteral("running=%1").arg(body->isRunning());
}

QString run(OvAutomaticTestingDlg *body, int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    qint64 rssStart = -1;
    // A long run's memory after its first minute, and the most it took.
    qint64 rssMinute = -1;
    qint64 anonMinute = -1;
    qint64 rssPeak = -1;
    qint64 nextRssRead = 0;
    QString stalledAt;
    // The five longest stops, each with the line written last before it.
    std::vector<std::pair<qint64, QString>> longestFive;
    // The window's own part of each stop, apart from the time a loaded
    // machine keeps it waiting for a processor.
    OvLoopStallProbe probe;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const QString lastLine = runLines.isEmpty() ? QString() : runLines.last().section(QStringLiteral(": "), 1);
        if (now - last > longest) {
            longest = now - last;
            // The line the stalling step wrote last: which operation it was.
            stalledAt = lastLine;
        }
        if (longestFive.size() < 5 || now - last > longestFive.back().first) {
            longestFive.emplace_back(now - last, lastLine.left(40));
            std::sort(longestFive.begin(), longestFive.end(),
                      [](const auto &a, const auto &b) { return a.first > b.first; });
            if (longestFive.size() > 5)
                longestFive.pop_back();
        }
        last = now;
        if (rssStart < 0 && now >= ms / 2)
            rssStart = residentKb();
        if (now >= nextRssRead) {
            nextRssRead = now + 1000;
            const qint64 rss = residentKb();
            const bool tenth = residentTrace.size() % 10 == 0;
            residentTrace.push_back(
                {int(runLines.size()), rss, anonymousKb(), tenth ? projectCensus(body->target()) : QString()});
            rssPeak = qMax(rssPeak, rss);
            if (rssMinute < 0 && now >= 60000) {
                rssMinute = rss;
                anonMinute = anonymousKb();
            }
        }
    });
    beat.start(10);
    runLines.clear();
    residentTrace.clear();
    const QMetaObject::Connection watch =
        QObject::connect(body, &OvAutomaticTestingDlg::logged, [&probe](const QString &line) {
            runLines << line;
            probe.mark(line.section(QStringLiteral(": "), 1).left(40));
        });
    const qint64 ticksBefore = body->tickCount();
    turnHostEventsFor(ms);
    QObject::disconnect(watch);
    QStringList longestStops;
    for (const auto &stop : longestFive)
        longestStops << QStringLiteral("%1ms@%2").arg(stop.first).arg(stop.second);
    const OvLoopStallProbe::Gap own = probe.longestOwn();
    return QStringLiteral("ticks=%1 stall-max=%2 stall-own-max=%3 rss-start=%4 rss-end=%5 rss-minute=%6 rss-peak=%7 "
                          "anon-minute=%8 anon-end=%9 stalled-after=%10 longest: %11; %12")
        .arg(body->tickCount() - ticksBefore)
        .arg(longest)
        .arg(own.ownMs())
        .arg(rssStart)
        .arg(residentKb())
        .arg(rssMinute)
        .arg(rssPeak)
        .arg(anonMinute)
        .arg(anonymousKb())
        .arg(stalledAt, longestStops.join(QStringLiteral(" | ")), probe.describe());
}

QString count(const QString &texts)
{
    QStringList counts;
    for (const QString &text : texts.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        int found = 0;
        for (const QString &line : runLines)
            found += line.contains(text);
        counts << text + QLatin1Char('=') + QString::number(found);
    }
    return counts.join(QLatin1Char(' '));
}

// Every line of the last run into a file, with the resident memory of
// each second between them, for a person to read after a long run.
QString saveLog(const QString &file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("not written");
    auto trace = residentTrace.cbegin();
    for (int i = 0; i <= runLines.size(); ++i) {
        for (; trace != residentTrace.cend() && trace->line == i; ++trace)
            out.write(QByteArrayLiteral("~ resident ") + QByteArray::number(trace->residentKb) + " kB anonymous "
                      + QByteArray::number(trace->anonymousKb) + " kB" + (trace->census.isEmpty() ? "" : " ")
                      + trace->census.toUtf8() + '\n');
        if (i < runLines.size())
            out.write(runLines.at(i).toUtf8() + '\n');
    }
    return QStringLiteral("lines=%1").arg(runLines.size());
}

QString shot(OvAutomaticTestingDlg *body, const QString &file)
{
    QWidget *shown = dockOf(body) ? static_cast<QWidget *>(dockOf(body)) : static_cast<QWidget *>(body);
    const QPixmap picture = shown->grab();
    return QStringLiteral("saved=%1 %2x%3").arg(picture.save(file)).arg(picture.width()).arg(picture.height());
}

// The status bar's load figures, as the window shows them.
QString statusFigures()
{
    QMainWindow *window = OvMainWindowAccess::current();
    if (!window)
        return QStringLiteral("no window");
    turnHostEventsFor(2500);
    QStringList texts;
    for (const char *name : {"label_CPU", "label_Memory", "label_GM", "label_Disk"}) {
        auto *label = window->findChild<QLabel *>(QLatin1String(name));
        texts << (label ? label->text() : QStringLiteral("none"));
    }
    return texts.join(QLatin1Char('|'));
}

// What a station following another shows of the tester's global changes.
QString stationState()
{
    OvConfiger *store = OvConfiger::instance();
    return QStringLiteral("black=%1 real=%2")
        .arg(store->getConfigBool(QStringLiteral("RT_BlackOutput")))
        .arg(store->getConfigBool(QStringLiteral("RealMode")));
}

// Watches this station's state while another station's tester runs: how
// often it changed, and the state once it has stayed for quietMs after a
// change (or the bound passed).
QString follow(const QString &argument)
{
    const int boundMs = argument.section(QLatin1Char(':'), 0, 0).toInt();
    const int quietMs = argument.contains(QLatin1Char(':')) ? argument.section(QLatin1Char(':'), 1).toInt() : 8000;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer quiet;
    quiet.start();
    QString last = stationState();
    int changes = 0;
    waitForHostState(
        [&] {
            const QString now = stationState();
            if (now != last) {
                last = now;
                ++changes;
                quiet.restart();
            }
            return changes > 0 && quiet.elapsed() >= quietMs;
        },
        boundMs, 10);
    return QStringLiteral("changes=%1 %2").arg(changes).arg(last);
}

QString runStep(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("status"))
        return statusFigures();
    if (command == QLatin1String("state"))
        return stationState();
    if (command == QLatin1String("follow"))
        return follow(argument);
    if (command == QLatin1String("idle")) {
        turnHostEventsFor(argument.toInt());
        return stationState();
    }
    if (command == QLatin1String("open"))
        return open();
    if (command == QLatin1String("quit")) {
        QMainWindow *window = OvMainWindowAccess::current();
        if (window)
            QTimer::singleShot(0, window, [window] { window->close(); });
        return QStringLiteral("closing");
    }
    OvAutomaticTestingDlg *body = dialog();
    if (!body)
        return QStringLiteral("no dialog");
    if (command == QLatin1String("folder"))
        return folder(body, argument);
    if (command == QLatin1String("tick"))
        return tick(body, argument);
    if (command == QLatin1String("interval"))
        return interval(body, argument);
    if (command == QLatin1String("start"))
        return press(body, body->form().btnStart, true);
    if (command == QLatin1String("stop"))
        return press(body, body->form().btnStop, false);
    if (command == QLatin1String("run"))
        return run(body, argument.toInt());
    if (command == QLatin1String("count"))
        return count(argument);
    if (command == QLatin1String("shot"))
        return shot(body, argument);
    if (command == QLatin1String("log"))
        return saveLog(argument);
    *known = false;
    return QStringLiteral("unknown");
}

} // namespace DiagnosticsHostSteps

extern "C" __attribute__((visibility("default"))) int OvDiagnosticsHostCommand(const char *command, const char *argument,
                                                                               char *answer, int answerSize)
{
    bool known = false;
    const QString text = DiagnosticsHostSteps::runStep(QString::fromUtf8(command),
                                                       QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}

// The library's by-name entry for host programs and scripts that move files
// between stations through the station network, and watch them on the
// update dialog's page:
//   make=<folder>:<files>:<large MiB>  makes a folder of that many files in
//                       nested sub-folders, one of them empty and one large
//                       clip; "files=<n> bytes=<total>"
//   send=<peer key>:<path>  sends the path to that station, shown on a
//                       page of its own
//   sent=<ms>           waits (default 10 min) until every station's row on
//                       that page has its outcome; "<peer key>=<state text>
//                       done=<files done>/<files>", one per station, ";"
//   received=<ms>       waits (default 10 min) for a job received here to end;
//                       "path=<stored path> complete=<0|1> code=<code>
//                       jobs=<jobs received so far>"
//   sync=<ms>           the window's update entry (F6): the project goes to
//                       the stations, and once every row of the update
//                       dialog has its outcome (within the bound, default
//                       10 min) its button is clicked; the rows as "sent"
//                       gives them, then " button=<its text then>"
//   projectmedia=<jobs>[:<ms>]  waits (default 10 min) for that many jobs
//                       received here to end; "jobs=<n> <the open project's
//                       media paths, sorted, | between>"
#include "project/OvFileTransferPage.h"
#include "project/OvFileTransferTopLevelItem.h"
#include "project/OvProject.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectSyncPack.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartupHooks.h"

#include "dialogs/OvFrameDialog.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <memory>
#include <tuple>

namespace {

// The ends of the jobs received here (bus 2526 naming another station).
class ReceivedJobs : public QObject
{
public:
    ReceivedJobs() { OvMsgEngine::instance()->subscribe(this, OvFileTransferPage::JobEnded); }
    QList<std::tuple<QString, QString, bool, int>> ends;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const auto *end = any ? any->valueAs<std::tuple<QString, QString, bool, int>>() : nullptr;
        // The receiving side stores under its own path; the sender names the
        // path it sent, which lies outside this station's storage.
        if (end && !m_sent.contains(std::get<1>(*end)))
            ends.append(*end);
    }

public:
    QStringList m_sent;
};

ReceivedJobs &received()
{
    static ReceivedJobs *jobs = new ReceivedJobs;
    return *jobs;
}

const bool watchFromStart = earlySingletonHooks().add(OvEarlySingleton::StationSeams, [] { received(); });

std::unique_ptr<OvFileTransferPage> &page()
{
    static std::unique_ptr<OvFileTransferPage> shown;
    return shown;
}

bool writeRandom(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(int(qMin<qint64>(bytes, 1 << 20)), Qt::Uninitialized);
    for (qint64 left = bytes; left > 0; left -= block.size()) {
        if (left < block.size())
            block.resize(int(left));
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

QString makeFolder(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char(':'));
    const QString folder = parts.value(0);
    const int files = qMax(2, parts.value(1).toInt());
    const qint64 largeMb = parts.value(2).toLongLong();
    qint64 total = 0;
    for (int i = 0; i < files; ++i) {
        const QString sub = folder + QStringLiteral("/part%1/set%2").arg(i % 5).arg(i % 3);
        if (!QDir().mkpath(sub))
            return QStringLiteral("failed");
        QString path = sub + QStringLiteral("/file%1.dat").arg(i);
        qint64 size = 1000 + (i * 7919) % 200000;
        if (i == 0)
            size = 0;
        if (i == 1) {
            path = folder + QStringLiteral("/clip.mov");
            size = largeMb << 20;
        }
        if (!writeRandom(path, size))
            return QStringLiteral("failed");
        total += size;
    }
    return QStringLiteral("files=%1 bytes=%2").arg(files).arg(total);
}

QString send(const QString &argument)
{
    const QString peer = argument.section(QLatin1Char(':'), 0, 1);
    const QString path = argument.section(QLatin1Char(':'), 2);
    if (!page())
        page() = std::make_unique<OvFileTransferPage>();
    received().m_sent.append(path);
    OvSDNetwork::shared()->sendFiles(peer, {path});
    return QStringLiteral("ok");
}

// Whether every station's row on the page has its outcome.
bool rowsEnded(const OvFileTransferPage *shown)
{
    if (!shown || shown->stations().isEmpty())
        return false;
    for (const QString &peer : shown->stations()) {
        const QString text = shown->targetWidget(peer)->stateText();
        if (text != OvFileTransferTopLevelItem::tr("传输完成") && text != OvFileTransferTopLevelItem::tr("传输失败")
            && text != OvFileTransferTopLevelItem::tr("空间不足"))
            return false;
    }
    return true;
}

// "<peer key>=<state text> done=<files done>/<files>", one per station, ";".
QString rowsOf(const OvFileTransferPage &shown)
{
    QStringList rows;
    for (const QString &peer : shown.stations()) {
        int done = 0;
        const QList<OvFileTransferRecordPtr> records = shown.records(peer);
        for (const OvFileTransferRecordPtr &record : records)
            done += record->state == OvFileTransferRecord::Done ? 1 : 0;
        rows << QStringLiteral("%1=%2 done=%3/%4").arg(peer, shown.targetWidget(peer)->stateText()).arg(done).arg(records.size());
    }
    return rows.join(QLatin1Char(';'));
}

QString sent(const QString &argument)
{
    waitForHostState([] { return rowsEnded(page().get()); }, argument.isEmpty() ? 600000 : argument.toInt());
    return page() ? rowsOf(*page()) : QStringLiteral("none");
}

// The frame dialog that shows the page, if one does. Told by its class
// name: the host links the dialog kit too, so a cast by meta object may
// compare another copy of it.
OvFrameDialog *frameOf(QWidget *page)
{
    for (QWidget *widget = page; widget; widget = widget->parentWidget())
        if (widget->inherits("OvFrameDialog"))
            return static_cast<OvFrameDialog *>(widget);
    return nullptr;
}

// The update dialog's page while the dialog is shown (the window may show
// a transfer page of its own too).
OvFileTransferPage *shownUpdatePage()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (OvFileTransferPage *shown : top->findChildren<OvFileTransferPage *>())
            if (shown->isVisible() && frameOf(shown))
                return shown;
    return nullptr;
}

// The window's update entry (its F6 shortcut): the project goes to the
// stations the selection picks, and the update dialog follows the files.
// Once every row has its outcome the dialog's button is clicked; the answer
// is the rows and the button's text then.
QString syncFromWindow(const QString &argument)
{
    auto answer = std::make_shared<QString>();
    QTimer watcher;
    watcher.setInterval(200);
    // The dialog runs its own loop under the synchronisation: the watch
    // runs from a timer, which that loop turns too.
    QObject::connect(&watcher, &QTimer::timeout, [answer] {
        OvFileTransferPage *shown = shownUpdatePage();
        if (!answer->isEmpty() || !rowsEnded(shown))
            return;
        // The update dialog's one button ("取消" until the page is complete).
        QAbstractButton *button = frameOf(shown)->button(OvFrameDialog::Cancel);
        *answer = rowsOf(*shown) + QStringLiteral(" button=") + (button ? button->text() : QStringLiteral("none"));
        if (button)
            button->click();
    });
    watcher.start();
    // The host answers the dialogs no scene drives; this one is driven here.
    const QVariant driven = qApp->property("ovSceneDrivesDialogs");
    qApp->setProperty("ovSceneDrivesDialogs", true);
    const bool activated = OvShortCutManager::instance()->activate(QStringLiteral("F6"));
    if (activated)
        waitForHostState([answer] { return !answer->isEmpty() && !shownUpdatePage(); },
                         argument.isEmpty() ? 600000 : argument.toInt());
    qApp->setProperty("ovSceneDrivesDialogs", driven);
    if (!activated)
        return QStringLiteral("refused");
    return answer->isEmpty() ? QStringLiteral("no dialog") : *answer;
}

// Waits for that many jobs received here to end, then lists the media
// files the open project names, "|" between them.
QString projectMedia(const QString &argument)
{
    const int jobs = argument.section(QLatin1Char(':'), 0, 0).toInt();
    const int bound = argument.section(QLatin1Char(':'), 1).isEmpty() ? 600000 : argument.section(QLatin1Char(':'), 1).toInt();
    waitForHostState([jobs] { return received().ends.size() >= jobs; }, bound);
    OvProjectManager *manager = OvProjectManager::instance();
    if (!manager->isProjectOpen())
        return QStringLiteral("jobs=%1 none").arg(received().ends.size());
    QStringList paths = OvProjectSyncPack::mediaPaths(manager->currentProject()->savedPack());
    paths.sort();
    return QStringLiteral("jobs=%1 %2").arg(received().ends.size()).arg(paths.join(QLatin1Char('|')));
}

QString receivedJob(const QString &argument)
{
    waitForHostState([] { return !received().ends.isEmpty(); }, argument.isEmpty() ? 600000 : argument.toInt());
    if (received().ends.isEmpty())
        return QStringLiteral("none");
    const auto &end = received().ends.first();
    return QStringLiteral("path=%1 complete=%2 code=%3 jobs=%4")
        .arg(std::get<1>(end))
        .arg(int(std::get<2>(end)))
        .arg(std::get<3>(end))
        .arg(received().ends.size());
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    received();
    if (command == QLatin1String("make"))
        return makeFolder(argument);
    if (command == QLatin1String("send"))
        return send(argument);
    if (command == QLatin1String("sent"))
        return sent(argument);
    if (command == QLatin1String("received"))
        return receivedJob(argument);
    if (command == QLatin1String("sync"))
        return syncFromWindow(argument);
    if (command == QLatin1String("projectmedia"))
        return projectMedia(argument);
    *known = false;
    return QStringLiteral("unknown");
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvTransferHostCommand(const char *command, const char *argument,
                                                                            char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}

// The library's by-name entry for host programs and scripts that drive the
// W2 and W6 processors through the pages and messages the operator uses:
//   w2-units=<n>[:<ms>]     waits (default 20 s) for the W2 register to list
//                           n built-in units; "<com> <name> <on>" joined by ","
//   w2-page=<file>          opens the W2 page through menu command 2090, stores
//                           its picture, clicks the first row's switch with
//                           the pointer tool, waits for the row to show the
//                           unit off (5 s) and then on again (15 s), closes
//                           it: "title=<title> rows=<rows> saved=<0|1>
//                           clicked=<0|1> off:rows=<rows> on:rows=<rows> closed"
//   w2-editor=<file>        opens it as the output editor's W2 button does
//                           (the port cells' page), stores its picture and
//                           closes it: "title=<title> rows=<rows> saved=<0|1> closed"
//   w6-state                "available=<0|1> reason=<why not>"
//   w6-role=<value>         stores "OrvaneDeviceRole"
//   w6-connect[=<ms>]       posts the connection message (1109) and waits
//                           (default 20 s) for the connection and, when the
//                           model was empty, the full read; "wait=<the wait
//                           text shown on 2504> connected=<0|1>
//                           cards=<inputs>/<outputs>"
//   w6-save                 saves the open project: "true", "unchanged" or
//                           why it was not saved
// Rows are "<com>|<name>|<switch 0/1>" joined by ";".
#include "commands/W2Manager.h"
#include "displays/OvW2CfgDlg.h"
#include "displays/OvW2PortCells.h"
#include "project/OvProjectManager.h"
#include "shell/OvHostCommandAnswer.h"
#include "w2/W2ComController.h"
#include "w6/W6CardsManager.h"
#include "w6/W6Manager.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvLoadingDlg.h"
#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QTableWidget>
#include <QTimer>

namespace {

OvW2CfgDlg *openPage()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *page = top->findChild<OvW2CfgDlg *>(); page && page->isVisible())
            return page;
    return nullptr;
}

QCheckBox *firstSwitch(OvW2CfgDlg *page)
{
    QWidget *cell = page && page->table()->rowCount() > 0 ? page->table()->cellWidget(0, 2) : nullptr;
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

QString rows(OvW2CfgDlg *page)
{
    QStringList texts;
    QTableWidget *table = page->table();
    for (int row = 0; row < table->rowCount(); ++row) {
        QWidget *cell = table->cellWidget(row, 2);
        QCheckBox *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
        texts << QStringLiteral("%1|%2|%3")
                     .arg(table->item(row, 0)->text().trimmed(), table->item(row, 1)->text().trimmed())
                     .arg(box && box->isChecked() ? 1 : 0);
    }
    return texts.join(QLatin1Char(';'));
}

// The page runs modally: what drives it runs inside its loop, from a timer
// posted before it opens, and closes it at the end.
QString drivePage(const std::function<void()> &open, const std::function<QString(OvW2CfgDlg *)> &drive)
{
    QString result = QStringLiteral("no page");
    bool done = false;
    // A real timer for the inner step: an event posted while the outer one
    // is delivered waits for the outer delivery to end, which the modal
    // run inside it never does.
    QTimer::singleShot(0, qApp, [&] {
        QTimer::singleShot(100, qApp, [&] {
            if (waitForHostState([] { return openPage() != nullptr; }, 5000)) {
                turnHostEventsFor(300);
                result = drive(openPage());
            }
            done = true;
        });
        open();
    });
    waitForHostState([&] { return done && openPage() == nullptr; }, 120000);
    return result;
}

QString look(OvW2CfgDlg *page, const QString &file)
{
    QWidget *frame = page->window();
    const bool saved = !file.isEmpty() && frame->grab().save(file);
    return QStringLiteral("title=%1 rows=%2 saved=%3").arg(frame->windowTitle(), rows(page)).arg(saved ? 1 : 0);
}

QString units(const QString &argument)
{
    const int wanted = argument.section(QLatin1Char(':'), 0, 0).toInt();
    const int ms = argument.contains(QLatin1Char(':')) ? argument.section(QLatin1Char(':'), 1).toInt() : 20000;
    W2ComController *controller = W2ComController::instance();
    waitForHostState([&] { return int(controller->insideDevs().size()) == wanted; }, ms);
    QStringList listed;
    for (const W2DevInfoPtr &unit : controller->insideDevs())
        listed << QStringLiteral("%1 %2 %3").arg(unit->comName, unit->devName).arg(unit->isOn ? 1 : 0);
    return listed.join(QLatin1Char(','));
}

// The pointer tool clicks where a person would: the switch's middle.
QString clickSwitch()
{
    QCheckBox *box = firstSwitch(openPage());
    if (!box)
        return QStringLiteral("no switch");
    const QPoint middle = box->mapToGlobal(box->rect().center());
    if (!runPointerTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(middle.x()),
                         QString::number(middle.y()), QStringLiteral("click"), QStringLiteral("1")}))
        return QStringLiteral("no pointer tool");
    turnHostEventsFor(200);
    box = firstSwitch(openPage());
    return QStringLiteral("clicked=%1").arg(box && box->isChecked() ? 1 : 0);
}

QString follow(const QString &argument)
{
    const bool wanted = argument.section(QLatin1Char(':'), 0, 0).toInt() != 0;
    const int ms = argument.contains(QLatin1Char(':')) ? argument.section(QLatin1Char(':'), 1).toInt() : 10000;
    waitForHostState([&] {
        QCheckBox *box = firstSwitch(openPage());
        return box && box->isChecked() == wanted;
    }, ms);
    OvW2CfgDlg *page = openPage();
    return page ? QStringLiteral("rows=") + rows(page) : QStringLiteral("no page");
}

QString closePage()
{
    OvFrameDialog *frame = nullptr;
    for (QWidget *up = openPage(); up && !frame; up = up->parentWidget())
        frame = qobject_cast<OvFrameDialog *>(up);
    if (!frame || !frame->button(OvFrameDialog::Close))
        return QStringLiteral("no page");
    frame->button(OvFrameDialog::Close)->click();
    return QStringLiteral("closed");
}

// The page of menu 2090 looked at, its switch clicked, the row following
// the unit off and then on again by the unit's own reports, and closed.
QString drivePageOfMenu(const QString &file)
{
    return drivePage([] { runMenuCommand(W2Manager::settingsMenuCommand); }, [file](OvW2CfgDlg *page) {
        const QString seen = look(page, file);
        const QString clicked = clickSwitch();
        const QString off = follow(QStringLiteral("0:5000"));
        const QString on = follow(QStringLiteral("1:15000"));
        return QStringList{seen, clicked, QStringLiteral("off:") + off, QStringLiteral("on:") + on, closePage()}.join(
            QLatin1Char(' '));
    });
}

// The wait text the main window shows on 2504, read as it shows it.
class WaitTextWatch : public QObject
{
public:
    WaitTextWatch()
    {
        OvMsgEngine::instance()->subscribe(this, W6Manager::showWaitMessage);
        OvMsgEngine::instance()->subscribe(this, W6Manager::hideWaitMessage);
    }
    ~WaitTextWatch() override { OvMsgEngine::instance()->removeReceiver(this); }
    QString shown;
    bool hidden = false;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() == QEvent::Type(W6Manager::hideWaitMessage)) {
            hidden = true;
            return;
        }
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *loading = qobject_cast<OvLoadingDlg *>(top); loading && shown.isEmpty())
                shown = loading->text();
    }
};

QString connectW6(const QString &argument)
{
    const int ms = argument.isEmpty() ? 20000 : argument.toInt();
    WaitTextWatch watch;
    const bool wasEmpty = W6CardsManager::instance()->isEmpty();
    OvMsgEngine::instance()->sendSignal(1109, true);
    waitForHostState([&] { return W6Manager::instance()->isConnected() && (!wasEmpty || watch.hidden); }, ms);
    turnHostEventsFor(300);
    return QStringLiteral("wait=%1 connected=%2 cards=%3/%4")
        .arg(watch.shown.isEmpty() ? QStringLiteral("none") : watch.shown)
        .arg(W6Manager::instance()->isConnected())
        .arg(W6CardsManager::instance()->inputCards().size())
        .arg(W6CardsManager::instance()->outputCards().size());
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("w2-units"))
        return units(argument);
    if (command == QLatin1String("w2-page"))
        return drivePageOfMenu(argument);
    if (command == QLatin1String("w2-editor"))
        return drivePage([] { OvW2PortCells::shared()->showSettings(nullptr); },
                         [argument](OvW2CfgDlg *page) { return look(page, argument) + QLatin1Char(' ') + closePage(); });
    if (command == QLatin1String("w6-state"))
        return QStringLiteral("available=%1 reason=%2")
            .arg(W6Manager::instance()->isAvailable() ? 1 : 0)
            .arg(W6Manager::instance()->unavailableReason());
    if (command == QLatin1String("w6-role")) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), argument.toInt());
        return QString::number(OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole")));
    }
    if (command == QLatin1String("w6-connect"))
        return connectW6(argument);
    if (command == QLatin1String("w6-save")) {
        OvProjectManager *projects = OvProjectManager::instance();
        if (projects->saveProject())
            return QStringLiteral("true");
        return projects->lastSaveError().isEmpty() ? QStringLiteral("unchanged") : projects->lastSaveError();
    }
    *known = false;
    return QStringLiteral("unknown command");
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvW2W6HostCommand(const char *command, const char *argument,
                                                                        char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
